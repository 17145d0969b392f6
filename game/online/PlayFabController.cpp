/*
 * Runs the start-up, the login and the profile updates on top of the backend client. A frame task
 * loads the stored profile, waits for isLoginSNS and then logs in; a login that finds the profile
 * unnamed tries the stored record, then the account id. Name and avatar changes are announced as
 * events first, then pass an asynchronous reachability check before anything is sent. Backend
 * callbacks that touch the controller go through a Ref and stop if it is gone.
 */
#include "game/online/PlayFabController.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/DeviceId.h"
#include "engine/net/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "game/collection/DataCommon.h"
#include "game/common/EventDispatcher.h"

using engine::Log;

void PlayFabController::OnStart() {
    // A duplicate must not start, or it would run a second start-up and login.
    if (m_IsDuplicate) return;
    StartTask(IEStartUp());
}

engine::FrameTask PlayFabController::IEStartUp() {
    playerInfo.clear();
    // A blank profile with id 0, score -1 and avatar 0. It comes before SyncToLocal, which
    // replaces it only when a readable record is stored, so a profile exists from here on either
    // way.
    currentPlayer = PlayFabUserData("", "", 0, -1, 0, 0, 0);
    Backend::Client().SetTitleId(playFabId);
    SyncToLocal();
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    engine::WaitUntil allowed{[this] { return isLoginSNS; }};
    // The stored profile is already usable while this waits; only the login is held back until the
    // flag is set.
    co_await allowed;
    Login();
    co_await engine::WaitForEndOfFrame{};
}

// Missing or unreadable text leaves currentPlayer as it was.
void PlayFabController::SyncToLocal() {
    std::string text = engine::Prefs::Get().GetString(KEY_LOCAL_USER_DATA);
    Log::Info(text);
    if (text.empty()) return;
    if (auto stored = engine::json::FromJson<PlayFabUserData>(text)) currentPlayer = *stored;
}

void PlayFabController::StoreCurrentPlayer() {
    if (currentPlayer)
        engine::Prefs::Get().SetString(KEY_LOCAL_USER_DATA, engine::json::ToJson(*currentPlayer));
}

// A call made while another login is running returns at once, and neither of its callbacks runs.
void PlayFabController::Login(Action loginDone, Action loginFail) {
    if (m_IsLoging) return;
    m_IsLoging = true;
    // The game center id wins when it is set, so it has to be filled in before the login to take
    // effect.
    m_CustomDeviceID = !gameCenterId.empty() ? gameCenterId : engine::DeviceId::Get();

    LoginWithCustomIDRequest request;
    request.titleId = playFabId;
    request.customId = m_CustomDeviceID;
    request.createAccount = true;
    request.infoRequestParameters = m_LoginRequestParams;
    engine::Ref<PlayFabController> self(this);
    Backend::Client().LoginWithCustomID(
        request,
        [self, loginDone](const LoginResult& result) {
            PlayFabController* c = self.get();
            if (!c) return;
            // Cleared before loginDone runs, so that callback may start another login.
            c->m_IsLoging = false;
            c->accountCustomID = result.playFabId;
            if (loginDone) loginDone();
            // A profile that already has a name is kept; the rest only serves an unnamed one.
            if (!c->currentPlayer || !c->currentPlayer->userName.empty()) return;
            // No stored profile, or an unreadable one: named after the account.
            std::string text = engine::Prefs::Get().GetString(KEY_LOCAL_USER_DATA);
            auto stored = text.empty() ? std::nullopt : engine::json::FromJson<PlayFabUserData>(text);
            if (stored) c->currentPlayer = *stored;
            // With nothing readable stored and the account id "A17", the player is named "A17"
            // through the same path as a rename.
            c->SetPlayerDisplayInfo(stored ? stored->userName : c->accountCustomID);
        },
        [self, loginFail](const std::string& message) {
            PlayFabController* c = self.get();
            if (!c) return;
            c->m_IsLoging = false;
            // Playing without a backend is a normal way to play, not a fault.
            Log::Info("Error logging in player with custom ID: " + message);
            if (loginFail) loginFail();
        });
}

// The event goes out at once, but the profile changes only when the device is found offline or the
// backend has accepted the name. Callers can't count on a callback: done follows an accepted name
// and goterror a failed request, while an empty name, no connection or no login runs neither.
void PlayFabController::SetPlayerDisplayInfo(std::string name, Action done, Action goterror) {
    if (name.empty()) return;
    EventDispatcher::Instance().PostEvent(EventID::ChangeDisPlayName, name);
    engine::Ref<PlayFabController> self(this);
    CheckInternetConnection([self, name, done, goterror](bool connected) {
        PlayFabController* c = self.get();
        if (!c) return;
        if (!connected) {
            // Kept on the device only; nothing sends it to the backend later.
            if (c->currentPlayer) c->currentPlayer->userName = name;
            c->StoreCurrentPlayer();
            return;
        }
        if (!Backend::Client().IsClientLoggedIn()) return;
        Backend::Client().UpdateUserTitleDisplayName(
            name,
            [self, name, done] {
                PlayFabController* c = self.get();
                if (!c) return;
                // Taken over only after the backend's answer, so a refused name is never stored.
                if (c->currentPlayer) c->currentPlayer->userName = name;
                c->StoreCurrentPlayer();
                if (done) done();
            },
            [goterror](const std::string&) {
                if (goterror) goterror();
            });
    });
}

// Unlike a rename, the avatar is stored on the device first and the backend is told afterwards, so
// a failed upload does not undo the choice.
void PlayFabController::UpdateUserData(int idAvatar) {
    EventDispatcher::Instance().PostEvent(EventID::ChangeAvatar, idAvatar);
    if (!currentPlayer) return;
    currentPlayer->userPublisherData.idAvatar = idAvatar;
    StoreCurrentPlayer();
    engine::Ref<PlayFabController> self(this);
    CheckInternetConnection([self, idAvatar](bool connected) {
        PlayFabController* c = self.get();
        // The check answers in a later frame, so the controller and profile are tested again. An
        // avatar of -1 is stored locally but not sent.
        if (!c || !connected || idAvatar == -1 || !c->currentPlayer) return;
        // Built from the profile as it is now, not as it was at the call: if 3 and then 5 are
        // chosen before the first check answers, both uploads carry 5.
        c->SetUserData({{KEY_USER_INFO, engine::json::ToJson(c->currentPlayer->userPublisherData)}});
    });
}

// Does nothing without a login, and done is then not called. On success the leaderboard event is
// posted before done runs.
void PlayFabController::SetUserData(std::map<std::string, std::string> lstUserData, Action done) {
    if (!Backend::Client().IsClientLoggedIn()) return;
    Backend::Client().UpdateUserData(
        lstUserData, UserDataPermission::Public,
        [done] {
            EventDispatcher::Instance().PostEvent(EventID::ReloadLeaderboard);
            if (done) done();
        },
        [](const std::string&) { Log::Warning("Got error setting user data"); });
}

void PlayFabController::GetUserTitleData(std::string _playfabID) {
    engine::Ref<PlayFabController> self(this);
    Backend::Client().GetUserData(
        _playfabID,
        [self, id = _playfabID](const std::map<std::string, UserDataRecord>& records) {
            PlayFabController* c = self.get();
            if (!c) return;
            if (records.empty()) {
                Log::Info("No user data available");
                return;
            }
            for (const auto& [key, record] : records) {
                if (key != KEY_USER_INFO) continue;
                // Kept as raw JSON text under the requested id, and written before the event so
                // that listeners find it there.
                c->playerInfo[id] = record.value;
                EventDispatcher::Instance().PostEvent(EventID::GetDataUser, id);
            }
        },
        [](const std::string& message) { Log::Warning(message); });
}

// The action runs only for a non-empty answer; an empty one or an error is just logged.
void PlayFabController::GetPlayerStatistics(std::vector<std::string> key,
                                            std::function<void(const std::map<std::string, int>&)> action) {
    Backend::Client().GetPlayerStatistics(
        key,
        [action](const std::vector<StatisticValue>& stats) {
            if (stats.empty()) {
                Log::Info("No static user data available");
                return;
            }
            std::map<std::string, int> values;
            // If a name comes twice, the later value wins.
            for (const auto& s : stats) values[s.statisticName] = s.value;
            if (action) action(values);
        },
        [](const std::string&) { Log::Error("Got error getting user statistics"); });
}

// Has no login check of its own; SubmitScoreToLeaderboard makes one before calling it.
void PlayFabController::SetUserStatistic(std::vector<StatisticUpdate> lstUserData, Action action) {
    Backend::Client().UpdatePlayerStatistics(
        lstUserData,
        [action] {
            if (action) action();
        },
        [](const std::string& message) { Log::Warning("Got error setting user statistics. " + message); });
}

// Without a login the score is dropped: it is not kept for later and the action does not run.
void PlayFabController::SubmitScoreToLeaderboard(std::string key, int score, Action action) {
    if (!Backend::Client().IsClientLoggedIn()) return;
    SetUserStatistic({{std::move(key), score}}, std::move(action));
}

void PlayFabController::LinkToFacebookAccount(std::string token) {
    Backend::Client().LinkFacebookAccount(
        token, true, [] {},
        [](const std::string& message) { Log::Warning("Got error LinkFacebookAccount : " + message); });
}

// The fallback id is itself empty until a login has succeeded.
std::string PlayFabController::GetNamePlayer() const {
    return currentPlayer ? currentPlayer->userName : accountCustomID;
}

engine::SpriteRef PlayFabController::GetAvatarPlayer() const {
    DataCommon* data = DataCommon::s_Instance();
    if (!data || !currentPlayer) return {};
    int id = currentPlayer->userPublisherData.idAvatar;
    // An index outside the list gives an empty sprite; with 8 avatars, 0 to 7 are valid.
    if (id < 0 || id >= static_cast<int>(data->listAvatar.size())) return {};
    return data->listAvatar[static_cast<size_t>(id)];
}

// The three overloads store the value as given and differ only in its type. A double argument does
// not compile, being ambiguous between int and float.
void PlayFabController::SaveObscured(const std::string& key, int value) {
    engine::Prefs::Get().SetInt(key, value);
}
void PlayFabController::SaveObscured(const std::string& key, const std::string& value) {
    engine::Prefs::Get().SetString(key, value);
}
void PlayFabController::SaveObscured(const std::string& key, float value) {
    engine::Prefs::Get().SetFloat(key, value);
}

std::string PlayFabController::ProbeAddress() {
    const engine::Settings& s = engine::Settings::Get();
    std::string probe = s.String("probe");
    if (!probe.empty()) return probe;
    // Trailing slashes are cut so that "host/" gives "host/v1/ping" with a single slash. With
    // neither setting present the result is empty.
    std::string backend = s.String("backend");
    while (!backend.empty() && backend.back() == '/') backend.pop_back();
    return backend.empty() ? std::string() : backend + "/v1/ping";
}

void PlayFabController::CheckInternetConnection(std::function<void(bool)> action) {
    StartTask(IECheckInternet(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once CheckInternetConnection has returned.
engine::FrameTask PlayFabController::IECheckInternet(std::function<void(bool)> action) {
    // Shared with the probe's callback, which may outlive this task.
    struct Probe {
        bool done = false;
        bool reachable = false;
    };
    auto probe = std::make_shared<Probe>();
    engine::Reachability::Check(ProbeAddress(), [probe](bool reachable) {
        probe->reachable = reachable;
        // Set after the result, because this is the flag the waiting task looks at.
        probe->done = true;
    });
    engine::WaitUntil answered{[probe] { return probe->done; }};
    co_await answered;
    if (action) action(probe->reachable);
}
