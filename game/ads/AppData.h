#pragma once
#include <string>
#include <vector>

// One app of the maker as the promotion server lists it; the member names are the JSON's.
struct AppData {
    std::string app_id;
    std::string application_name;
    std::string application_link;
    std::string banner;
    std::string icon_link;
    std::string desc;
    std::string status;  // shown whatever it says
};

// A promotion list: its entries in the server's order.
struct AppData1 {
    std::vector<AppData> data;
};
