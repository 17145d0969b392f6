/*
 * Drives the shop and the character choice as a player would, through taps, tab events and elapsed
 * frames, then checks labels, item looks, catalogue state and stored coins. The fixture builds the
 * catalogues first and the panels on top of them. A test sets owned flags or equipped indexes
 * before it opens the shop, which fills its tabs about a second later. The coin label trails the
 * stored balance while it counts down, so tests let time pass before they compare the two.
 */
#include <string>
#include <vector>

#include "content/CatalogueLoader.h"
#include "content/ShopPanel.h"
#include "content/UiKit.h"
#include "engine/core/Assets.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "game/collection/CharacterPreview.h"
#include "game/collection/DataCommon.h"
#include "game/collection/PanelChooseCharacter.h"
#include "game/collection/ShopManager.h"
#include "game/collection/Wallet.h"
#include "game/shell/BaseButton.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

// The real shop panel of the home screen over the shipped catalogue, in a live scene at 60 frames
// per second. Shoes with an effect get a template that plays a looping emitter.
class ShopTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        AddSoundManager();
        CatalogueTemplates templates;
        // Stands in for the real effect art: the prefab is named after the particle kind, and its
        // emitter loops so that the effect does not run out while a test looks at it.
        templates.shoeEffect = [](const nlohmann::json& effect) {
            std::string kind = effect.value("particle", "");
            return engine::Prefab::Make("Effect_" + kind, [](engine::GameObject& go) {
                auto* e = go.AddComponent<engine::ParticleEmitter>();
                e->config.looping = true;
            });
        };
        data = BuildDataCommon(*scene->CreateGameObject("DataCommon"),
                               engine::Assets::ReadText(CATALOGUE_FILE), templates);
        heads = data->GetSkinByType<HeadSkinManager>();
        shoes = data->GetSkinByType<ShoeSkinManager>();
        skills = data->GetSkinByType<SkillManager>();
        canvas = &MakeCanvas(*scene, "Canvas")->gameObject();
    }

    // Builds the shop, opens its panel and waits for the tabs.
    void OpenShop(int coins) {
        // The balance is stored before the panel is built, so the label starts from it. The wait
        // of 1.1 s passes the one second after which the tabs are filled; without it Item() would
        // find empty lists and throw.
        Wallet::SaveCoin(coins);
        panel = BuildShopPanel(*scene, *canvas);
        shop = ShopManager::Instance();
        ASSERT_NE(shop, nullptr);
        panel->gameObject().SetActive(true);
        Seconds(1.1f);
        ASSERT_TRUE(shop->IsGenerate(static_cast<int>(ElementType::Ball)));
    }
    void ShowTab(ElementType tab) {
        // The event carries the tab as a plain int, the type its listeners unbox, so the enum is
        // cast before it is posted.
        EventDispatcher::Instance().PostEvent(EventID::SwitchTab, static_cast<int>(tab));
        Frames(1);
    }
    ShopItemInfo& Item(ElementType tab, int index) {
        // at() throws on an index beyond the tab's items, which ends the test with an error
        // instead of reading past the list.
        return *shop->listItemShop[static_cast<int>(tab)].itemShop.at(static_cast<size_t>(index)).get();
    }
    // A tap on the item's button.
    void Tap(ElementType tab, int index) { Item(tab, index).btnUnlock->onClick.Invoke(); }

    std::string Label() const { return shop->txtTotalCoin->text; }
    // Equipped is read from the button's picture, not from the catalogue, so a test can catch a
    // screen that disagrees with the data.
    bool LooksEquipped(ShopItemInfo& item) const {
        auto* image = dynamic_cast<engine::Image*>(item.btnUnlock->targetGraphic.get());
        return image->sprite == item.buttonUnlock.buttonUsed;
    }
    // Looks at the object's own flag and not at its parents, so an item in a hidden tab still
    // counts as shown. A null component counts as hidden.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return Shown(c.get());
    }

    DataCommon* data = nullptr;
    HeadSkinManager* heads = nullptr;
    ShoeSkinManager* shoes = nullptr;
    SkillManager* skills = nullptr;
    engine::GameObject* canvas = nullptr;
    UIController* panel = nullptr;
    ShopManager* shop = nullptr;
};

TEST_F(ShopTest, EveryTabIsBuiltOnceASecondAfterTheShopStartsWithTheSkillsShown) {
    // Repeats the opening steps by hand because OpenShop() would already have waited past the
    // moment before the tabs are filled.
    Wallet::SaveCoin(120);
    panel = BuildShopPanel(*scene, *canvas);
    shop = ShopManager::Instance();
    Seconds(0.9f);
    EXPECT_TRUE(shop->listItemShop[0].itemShop.empty());
    EXPECT_EQ(Label(), "120");
    Seconds(0.2f);
    // Items expected in each tab, by tab index; the first tab holds the eight skills.
    const int counts[] = {8, 3, 10, 9, 5};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(shop->listItemShop[t].itemShop.size(), static_cast<size_t>(counts[t])) << "tab " << t;
        EXPECT_EQ(shop->listTabShop[t]->activeSelf(), t == 0);
        // The open tab's button has full brightness, while the others are dimmed to 120 of 255.
        EXPECT_EQ(shop->listButtonShop[t]->targetGraphic->color.r, t == 0 ? 1.f : 120.f / 255.f);
    }
    EXPECT_EQ(shop->CurrentType(), ElementType::Skill);
    // Owned and locked looks straight from the catalogue: head 0 is owned and worn.
    ShopItemInfo& rocco = Item(ElementType::Character, 0);
    EXPECT_TRUE(LooksEquipped(rocco));
    EXPECT_TRUE(Shown(rocco.imageSelected));
    EXPECT_FALSE(Shown(rocco.textPrice));
    ShopItemInfo& kofi = Item(ElementType::Character, 1);
    EXPECT_EQ(kofi.textPrice->text, "200");
    EXPECT_TRUE(Shown(kofi.iconLock));
    EXPECT_TRUE(Shown(kofi.shadow));
    EXPECT_FALSE(LooksEquipped(kofi));

    // Generating again must not append a second set: this tab stays at 10 items, not 20.
    shop->GenerateElement();
    EXPECT_EQ(shop->listItemShop[2].itemShop.size(), 10u);

    ShowTab(ElementType::Shoes);
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(shop->listTabShop[t]->activeSelf(), t == 3);
        EXPECT_EQ(shop->listButtonShop[t]->targetGraphic->color.r, t == 3 ? 1.f : 120.f / 255.f);
    }
    EXPECT_EQ(shop->CurrentType(), ElementType::Shoes);
}

// Buying counts the label down in tenths of the price, a step every 0.05 s, then ends on the new
// balance and pulses.
TEST_F(ShopTest, APurchaseCountsTheCoinLabelDownToTheNewBalanceThenPulses) {
    struct Case {
        int balance, price;
        std::vector<std::string> labels;
    };
    // A step is a tenth of the price in whole coins, and at least 1. For 250 it is 25 and lands
    // exactly on 750. For 25 it is 2, so the label runs 98, 96 and on to 74, one below the target,
    // and is then set to 75. For 5 the tenth would be 0, so it counts single coins from 11 to 7.
    // The last case empties the wallet.
    const std::vector<Case> cases{
        {1000, 250, {"975", "950", "925", "900", "875", "850", "825", "800", "775", "750"}},
        {100, 25, {"98", "96", "94", "92", "90", "88", "86", "84", "82", "80", "78", "76", "74", "75"}},
        {12, 5, {"11", "10", "9", "8", "7"}},
        {300, 300, {"270", "240", "210", "180", "150", "120", "90", "60", "30", "0"}},
    };
    OpenShop(0);
    ShowTab(ElementType::Character);
    int index = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price) + " of " + std::to_string(c.balance));
        // The catalogue and the shop item each hold a price, so both are changed together;
        // otherwise the item on screen and the purchase could work with different amounts.
        heads->GetData(index)->SetPrice(c.price);
        Item(ElementType::Character, index).priceItem = c.price;
        Wallet::SaveCoin(c.balance);
        // Brings the label to the new starting balance, so the first change seen comes from the
        // purchase and not from the previous case.
        shop->ShowTotalCoin();

        std::vector<std::string> seen;
        std::vector<int> frames;
        Tap(ElementType::Character, index);
        // Sixty frames are one second. The longest list has 14 labels, about 0.7 s at three frames
        // a step, so it ends inside the window. The label is read before the frame runs, so the
        // first step, taken on the tap itself, is recorded at frame 0.
        for (int f = 0; f < 60; ++f) {
            if (seen.empty() || seen.back() != Label()) {
                seen.push_back(Label());
                frames.push_back(f);
            }
            Frames(1);
        }
        EXPECT_EQ(seen, c.labels);
        ASSERT_GT(frames.size(), 2u);
        // Measured between the second and third label, because the first belongs to the tap and
        // not to the timer. The assertion above keeps these indexes valid.
        EXPECT_EQ(frames[2] - frames[1], 3);  // 0.05 s at 60 fps
        EXPECT_EQ(Wallet::LoadTotalCoin(), c.balance - c.price);
        EXPECT_TRUE(heads->IsUnlocked(index));
        EXPECT_TRUE(LooksEquipped(Item(ElementType::Character, index)));
        // Each case buys the next head, since one bought earlier would merely be equipped. The
        // four cases use heads 1 to 4, which leaves head 5 for the pulse.
        ++index;
    }

    // The pulse: up to 1.2 over 0.3 s, back to 1 over the next 0.3 s.
    heads->GetData(index)->SetPrice(10);
    Item(ElementType::Character, index).priceItem = 10;
    Wallet::SaveCoin(10);
    Tap(ElementType::Character, index);
    engine::Transform& label = shop->txtTotalCoin->transform();
    // Ten single coins at 0.05 s take 0.5 s, and 0.3 s more brings the label to its largest size.
    // The tolerance covers the frame on which the peak is sampled. The 0.35 s that follow outlast
    // the 0.3 s of shrinking.
    Seconds(0.5f + 0.3f);
    EXPECT_NEAR(label.localScale().x, 1.2f, 0.03f);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.f);
    EXPECT_EQ(Label(), "0");
}

// A second purchase while the first still counts: the label ends on the balance, not on the
// first purchase's number.
TEST_F(ShopTest, APurchaseDuringACountDownEndsOnTheFinalBalance) {
    OpenShop(1000);
    ShowTab(ElementType::Character);
    heads->GetData(2)->SetPrice(5);
    Item(ElementType::Character, 2).priceItem = 5;
    Tap(ElementType::Character, 1);  // 200
    // Six frames are 0.1 s, well inside the first count of about 0.5 s. The second needs about
    // 0.25 s and so ends first. The right result is 1000 - 200 - 5 = 795, whichever count finishes
    // last.
    Frames(6);
    Tap(ElementType::Character, 2);  // 5, counted one by one and over before the first would be
    Seconds(1.5f);
    EXPECT_EQ(Wallet::LoadTotalCoin(), 795);
    EXPECT_EQ(Label(), "795");
}

TEST_F(ShopTest, TappingAnOwnedHeadEquipsItAndPreviewsItWithoutMovingCoins) {
    // Set before the shop is opened, so the item is built with its owned look and the tap equips
    // it instead of buying it.
    heads->GetData(4)->SetIsUnlocked(true);
    OpenShop(500);
    ShowTab(ElementType::Character);
    ShopItemInfo& rocco = Item(ElementType::Character, 0);
    ShopItemInfo& bruno = Item(ElementType::Character, 4);
    EXPECT_TRUE(Shown(bruno.imageUnlocked));
    int taps = Taps();

    Tap(ElementType::Character, 4);
    Seconds(0.5f);
    EXPECT_EQ(heads->CurrentIndex(), 4);
    EXPECT_TRUE(LooksEquipped(bruno));
    EXPECT_FALSE(Shown(bruno.imageUnlocked));
    EXPECT_TRUE(Shown(bruno.imageSelected));
    EXPECT_FALSE(LooksEquipped(rocco));
    EXPECT_TRUE(Shown(rocco.imageUnlocked));
    EXPECT_FALSE(Shown(rocco.imageSelected));
    EXPECT_EQ(shop->characterPreview->head->sprite, heads->GetData(4)->Head());
    EXPECT_EQ(Wallet::LoadTotalCoin(), 500);
    EXPECT_EQ(Label(), "500");
    // Compared with the count taken before the tap, because opening the shop and switching tabs
    // are not what is measured here.
    EXPECT_EQ(Taps(), taps + 1);
}

TEST_F(ShopTest, SkillsAreBoughtButNeverLookEquipped) {
    OpenShop(300);
    // The shop opens on the skills, so no tab switch is needed. The price of 250 leaves 50 of the
    // 300 coins.
    Tap(ElementType::Skill, 2);  // 250
    Seconds(1);
    ShopItemInfo& skill = Item(ElementType::Skill, 2);
    EXPECT_TRUE(skills->IsUnlocked(2));
    EXPECT_EQ(Wallet::LoadTotalCoin(), 50);
    EXPECT_FALSE(LooksEquipped(skill));
    // A bought skill loses its price and lock but keeps the owned mark, where a bought head would
    // switch to the equipped look.
    EXPECT_TRUE(Shown(skill.imageUnlocked));
    EXPECT_FALSE(Shown(skill.textPrice));
    EXPECT_FALSE(Shown(skill.iconLock));
    EXPECT_FALSE(LooksEquipped(Item(ElementType::Skill, 0)));
}

TEST_F(ShopTest, TappingALockedItemWithTooFewCoinsOnlyPlaysTheTap) {
    // One coin short of the price of 200, the closest balance that must be refused.
    OpenShop(199);
    ShowTab(ElementType::Character);
    std::vector<int> posted;
    EventDispatcher::Instance().RegisterListener(EventID::ActiveBuySuccess, [&](const std::any& a) {
        posted.push_back(EventDispatcher::Unbox<int>(a));
    });
    int taps = Taps();
    Tap(ElementType::Character, 1);  // 200
    // A full second gives a count-down that was started by mistake the time to show in the label.
    Seconds(1);
    ShopItemInfo& kofi = Item(ElementType::Character, 1);
    EXPECT_EQ(Taps(), taps + 1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(Wallet::LoadTotalCoin(), 199);
    EXPECT_EQ(Label(), "199");
    EXPECT_FALSE(heads->IsUnlocked(1));
    EXPECT_EQ(heads->CurrentIndex(), 0);
    EXPECT_TRUE(Shown(kofi.iconLock));
    EXPECT_TRUE(Shown(kofi.textPrice));
    // A refused purchase leaves no record at all, so the selection has not been saved either.
    EXPECT_FALSE(engine::Prefs::Get().HasKey(heads->KeySaveUnlock()));
}

// A tab without a catalogue buys nothing; the event form buys in the tab shown.
TEST_F(ShopTest, BuyingInATabWithoutACatalogueBuysNothing) {
    OpenShop(5000);
    ShowTab(ElementType::Limit);
    // No page belongs to this tab, so switching to it hides the five others.
    for (auto& page : shop->listTabShop) EXPECT_FALSE(page->activeSelf());
    shop->BuyItem(1);
    EXPECT_EQ(Wallet::LoadTotalCoin(), 5000);
    EXPECT_FALSE(heads->IsUnlocked(1));
    ShowTab(ElementType::Character);
    // The event carries just an index, and the shown tab decides which catalogue it refers to.
    // Head 1 costs 200, hence 4800.
    EventDispatcher::Instance().PostEvent(EventID::BuyItemShop, 1);
    Seconds(1);
    EXPECT_TRUE(heads->IsUnlocked(1));
    EXPECT_EQ(Wallet::LoadTotalCoin(), 4800);
}

TEST_F(ShopTest, PreviewingShoesMakesEachEffectOnceAndShowsOnlyTheOneWorn) {
    // With no coins at all, the preview buttons still have to work on shoes that are not owned.
    OpenShop(0);
    CharacterPreview& preview = *shop->characterPreview;
    ShowTab(ElementType::Shoes);
    EXPECT_TRUE(preview.ListEffectShoe().empty());  // the classic shoe has none

    // Shoe 3 is previewed twice but makes one effect: the calls create one for 3, create one for
    // 5, then show the first again. ListIndex() runs parallel to the effect list, so entry 0
    // belongs to shoe 3 and entry 1 to shoe 5.
    for (int shoe : {3, 5, 3}) Item(ElementType::Shoes, shoe).btnPreview->onClick.Invoke();
    Frames(2);
    ASSERT_EQ(preview.ListEffectShoe().size(), 2u);
    EXPECT_EQ(preview.ListIndex(), (std::vector<int>{3, 5}));
    engine::GameObject* flame = preview.ListEffectShoe()[0].get();
    engine::GameObject* lightning = preview.ListEffectShoe()[1].get();
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_FALSE(lightning->activeSelf());
    EXPECT_EQ(flame->parent(), preview.effectTransform.get());
    EXPECT_FLOAT_EQ(flame->transform().localScale().x, GameConfig::SCALE_PARTICLE_UI);
    EXPECT_EQ(preview.shoes->sprite, shoes->GetData(3)->Shoe());
    EXPECT_TRUE(Shown(Item(ElementType::Shoes, 3).imageSelected));
    EXPECT_FALSE(Shown(Item(ElementType::Shoes, 5).imageSelected));
    // Drawn by the menu, not by the match camera.
    EXPECT_TRUE(flame->GetComponent<engine::ParticleEmitter>()->drawnByUi);

    // A shoe without an effect hides both objects but keeps them in the list, ready for another
    // preview.
    Item(ElementType::Shoes, 0).btnPreview->onClick.Invoke();
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(lightning->activeSelf());
    EXPECT_EQ(preview.ListEffectShoe().size(), 2u);

    Item(ElementType::Shoes, 5).btnPreview->onClick.Invoke();
    // Closing the panel has to switch the effect off itself; activeSelf() would still be true if
    // just a parent had been hidden.
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(lightning->activeSelf());
}

TEST_F(ShopTest, ThePreviewStartsOnTheEquippedItems) {
    // The three indexes are set before opening because the preview takes its first look from them.
    // Shoe 4 has an effect, so its index is already listed without a tap.
    shoes->SetCurrentIndex(4);
    data->GetSkinByType<BallManager>()->SetCurrentIndex(2);
    heads->SetCurrentIndex(7);
    OpenShop(0);
    CharacterPreview& preview = *shop->characterPreview;
    EXPECT_EQ(preview.head->sprite, heads->GetData(7)->Head());
    EXPECT_EQ(preview.shoes->sprite, shoes->GetData(4)->Shoe());
    EXPECT_EQ(preview.ball->sprite, data->GetSkinByType<BallManager>()->GetData(2)->Ball());
    EXPECT_EQ(preview.ListIndex(), (std::vector<int>{4}));
}

// Adds the character choice to the canvas of the shop fixture. These tests never open the shop, so
// the choice panel is what changes the head.
class ChooseCharacterTest : public ShopTest {
  protected:
    void SetUp() override {
        ShopTest::SetUp();
        choice = dynamic_cast<PanelChooseCharacter*>(BuildCharacterPanel(*canvas));
        ASSERT_NE(choice, nullptr);
    }
    // Gives the index of the marked character, or -1 when none is marked. It scans to the end
    // instead of stopping at the first mark, so a second one is reported.
    int Marked() const {
        int marked = -1;
        for (size_t i = 0; i < choice->btnChooseChars.size(); ++i)
            if (choice->btnChooseChars[i].signalElementUsed->activeSelf()) {
                EXPECT_EQ(marked, -1) << "two marks";
                marked = static_cast<int>(i);
            }
        return marked;
    }
    PanelChooseCharacter* choice = nullptr;
};

TEST_F(ChooseCharacterTest, OpeningMarksTheFirstCharacterAndWritesItBeforeAnyTouch) {
    // Starts on head 6, so that opening the panel visibly changes the head to 0. The two frames
    // before it show that a built but unopened panel writes nothing.
    heads->SetCurrentIndex(6);
    Frames(2);
    EXPECT_FALSE(engine::Prefs::Get().HasKey("DataSelectElementCharacter"));
    choice->OpenPanel();
    Frames(1);
    EXPECT_EQ(Marked(), 0);
    // The key check shows that the 0 read next was really written by opening the panel.
    EXPECT_TRUE(engine::Prefs::Get().HasKey("DataSelectElementCharacter"));
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 0);
    EXPECT_EQ(heads->CurrentIndex(), 0);
    EXPECT_TRUE(choice->btnOK->interactable);
    ASSERT_EQ(choice->btnChooseChars.size(), 10u);
}

TEST_F(ChooseCharacterTest, ChoosingACharacterWearsItAndKeepsTheChoiceWithItsHead) {
    choice->OpenPanel();
    Frames(1);
    int taps = Taps();
    // Goes through the button's own click, not through its event as Tap() does, so the tap sound
    // is part of what is tested.
    dynamic_cast<BaseButton*>(choice->btnChooseChars[4].btnTarget.get())->Click();
    EXPECT_EQ(Marked(), 4);
    EXPECT_EQ(heads->CurrentIndex(), 4);
    // Choosing here neither requires nor grants ownership: a locked head can be worn.
    EXPECT_FALSE(heads->IsUnlocked(4));
    EXPECT_EQ(GameConfig::GetDataElementSelected(ElementType::Character), 4);
    EXPECT_GT(Taps(), taps);
    // The worn head is in the store with the selection, so a restart wears it.
    heads->SetCurrentIndex(0);
    // Setting the index changes memory alone, so the 4 that returns after loading can come from
    // nowhere but the store.
    heads->Load();
    EXPECT_EQ(heads->CurrentIndex(), 4);
}

}  // namespace
