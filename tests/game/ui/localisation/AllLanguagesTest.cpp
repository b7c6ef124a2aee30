// Every language whose files are in the package, as a player who chose it meets it: the game
// launched again in it, the race screen and the finish window built with its strings.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/resources/Resources.h"
#include "game/ui/framework/lobby/UIShowCoinCom.h"
#include "game/ui/framework/lobby/UIFinishFrame.h"
#include "game/ui/framework/lobby/UIGameMain.h"
#include "game/ui/localisation/GameText.h"
#include "game/ui/localisation/LangueCheck.h"
#include "game/ui/localisation/LangueModel.h"
#include "game/ui/windows/FinishWindow.h"
#include "game/ui/windows/GameMainWindow.h"
#include "game/ui/windows/RaceScreenFixture.h"
#include "support/LogCapture.h"
#include "uikit/GTextField.h"
#include "uikit/StringsSource.h"

namespace {

// One drawn text with its corners, where x0 <= x1 and y0 <= y1; the overlap test relies on that
// order.
struct Box {
    std::string name, text;
    float x0, y0, x1, y1;
};

// Where the shown texts of `within` are drawn, in root coordinates.
void TextBoxes(const uikit::GObject& o, std::vector<Box>& out) {
    // Leaves out the whole subtree, so texts on hidden pages cannot collide with visible ones.
    if (!o.Shown()) return;
    if (auto* t = dynamic_cast<const uikit::GTextField*>(&o); t && !t->Text().empty()) {
        const uikit::Vec2 size = t->TextSize();
        // Places the text inside its field, since the field is often wider than what is drawn. A
        // text 60 wide in a field of 200 starts at 0, 70 or 140 for left, centre and right. If the
        // text is wider than its field the offset turns negative, and the box sticks out just as
        // the drawing does.
        const float x = t->EffectiveAlign() == uikit::TextAlign::Left     ? 0
                        : t->EffectiveAlign() == uikit::TextAlign::Center ? (t->Width() - size.x) / 2
                                                                          : t->Width() - size.x;
        const float y = t->GetVertAlign() == uikit::VertAlign::Top      ? 0
                        : t->GetVertAlign() == uikit::VertAlign::Middle ? (t->Height() - size.y) / 2
                                                                        : t->Height() - size.y;
        // Two opposite corners are carried over to the root, so boxes from differently scaled or
        // nested parents can be compared. Min and max put them back in order should a transform
        // flip them.
        const uikit::Vec2 a = t->LocalToRoot({x, y}), b = t->LocalToRoot({x + size.x, y + size.y});
        out.push_back({t->Name(), t->Text(), std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                       std::max(a.y, b.y)});
    }
    if (auto* c = dynamic_cast<const uikit::GComponent*>(&o))
        for (int i = 0; i < c->NumChildren(); ++i) TextBoxes(*c->GetChildAt(i), out);
}

// Returns one phrase for each pair of colliding texts, or an empty string if there are none, so a
// failed comparison with "" prints the culprits.
std::string Overlaps(const uikit::GComponent& window) {
    std::vector<Box> boxes;
    TextBoxes(window, boxes);
    std::string out;
    constexpr float kTouch = 1.0f; // glyph boxes that only touch do not collide
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            // Boxes collide when they share more than kTouch on both axes. If a ends at x 100, a b
            // that starts at 99.5 passes, as 99.5 + 1 is not below 100, while one that starts at
            // 98 collides if their heights overlap too.
            if (a.x0 + kTouch < b.x1 && b.x0 + kTouch < a.x1 && a.y0 + kTouch < b.y1 && b.y0 + kTouch < a.y1)
                out += fmt::format("\"{}\" ({}) runs into \"{}\" ({}); ", a.text, a.name, b.text, b.name);
        }
    return out;
}

class AllLanguagesTest : public RaceScreenFixture {
protected:
    // Those with files, and Arabic even without: its layout runs right to left.
    static std::vector<std::string> Languages() {
        // The list is read from the asset files, and this runs before the first Launch, so the
        // roots have to be set here.
        eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
        auto codes = LangueCheck::LanguagesWithFiles();
        // Added when it is not in the list already, so Arabic is not run twice.
        if (std::find(codes.begin(), codes.end(), "ar") == codes.end()) codes.push_back("ar");
        return codes;
    }
};

TEST_F(AllLanguagesTest, EachLanguageWithFilesHasEveryTextAfterARestartInIt) {
    eng::Resources::SetRoots(KORVEL_ASSETS_DIR);
    const auto codes = LangueCheck::LanguagesWithFiles();
    // Without this an empty list would let the loop, and so the test, pass with nothing checked.
    ASSERT_FALSE(codes.empty());
    for (const auto& code : codes) {
        SCOPED_TRACE(code);
        test::LogCapture log;
        // Each language gets a name of its own after "data-", so one pass does not start from what
        // another saved.
        Launch(1, 5, "data-" + code, code);
        // Stops the test if the game came up in another language, since the checks below would
        // then judge the wrong strings.
        ASSERT_EQ(LangueModel::inst().langueCode(), code);
        EXPECT_FALSE(log.Has("un find langue", eng::LogLevel::Error)) << log.All();
        EXPECT_FALSE(log.Has("@LangueModel", eng::LogLevel::Warning)) << log.All();
        EXPECT_FALSE(log.Has("@StringsSource", eng::LogLevel::Warning)) << log.All();
        // Two sets of texts are covered: those the code asks for, looked up by their source text,
        // and those placed in the UI packages, looked up by key.
        for (std::string_view source : GameText::Sources())
            EXPECT_TRUE(LangueModel::inst().HasTranslation(source)) << "no translation of \"" << source << "\"";
        const auto& strings = uikit::StringsSource::All();
        for (const auto& t : LangueCheck::PackageTexts())
            EXPECT_TRUE(strings.count(t.key)) << "no translation of " << t.key << " (\"" << t.text << "\")";
        // Having the translations is not enough: these two labels show that each kind reaches the
        // screen, one from the package strings and one formatted by code.
        EXPECT_EQ(Main().lblStartGame->Text(), strings.at("Lobby/GameMain/lblStartGame"));
        EXPECT_EQ(Main().lblLevel->Text(), GameText::Format(GameText::LEVEL(), 1));
    }
}

TEST_F(AllLanguagesTest, NoTwoTextsOfTheRaceScreenOrTheFinishWindowOverlap) {
    for (const auto& code : Languages()) {
        SCOPED_TRACE(code);
        Launch(3, 5, "data-" + code, code);
        // The widest numbers a player reaches, as the screen shows them.
        Main().lblLevel->SetText(GameText::Format(GameText::LEVEL(), 188));
        Main().showCoinCom->lblCoin->SetText("999999");
        // Measured after the long numbers are set, because the boxes follow the text that is in
        // the fields now.
        EXPECT_EQ(Overlaps(*Screen().ContentPane()), "") << "race screen";
        RaceToFinish(true);
        // The finish window is measured after this wait, so that the texts which come with the
        // offer are part of the check.
        WaitForOffer();
        ASSERT_NE(Finish(), nullptr);
        EXPECT_EQ(Overlaps(*Finish()->ContentPane()), "") << "finish window";
    }
}

} // namespace
