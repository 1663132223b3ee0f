/*
 * Checks rich text parsing and the controls that react to pointers and typing. The parser is
 * called directly, while the controls are built on the fixture's canvas and driven through the
 * canvas system with taps, drags and text. Subscribers collect what each control reports, so the
 * tests can tell a change from a call that changed nothing.
 */
#include "CanvasFixture.h"

namespace canvastest {

using ControlsTest = CanvasFixture;

TEST(RichTextTest, TagsBecomeStylesAndSpritesBecomeCharacters) {
    auto chars = ParseRichText("<b>+5</b> <sprite name=\"money\"><color=#FF0000>€</color><size=50%>x</size>",
                               Color::White(), 40);
    // The six are "+", "5", the space, the sprite, "€" and "x".
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_EQ(chars[0].glyph, "+");
    EXPECT_TRUE(chars[0].bold);
    EXPECT_FALSE(chars[2].bold);
    EXPECT_TRUE(chars[3].isSprite());
    EXPECT_EQ(chars[3].sprite, "money");
    EXPECT_EQ(chars[4].glyph, "€");  // one multi-byte code point, one character
    EXPECT_EQ(chars[4].color, (Color{1, 0, 0, 1}));
    // The percentage applies to the base size: 50% of 40.
    EXPECT_FLOAT_EQ(chars[5].size, 20);
    EXPECT_EQ(chars[5].color, Color::White());
}

TEST(RichTextTest, BrokenOrUnknownTagsStayAsText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // An opening tag that cannot be understood stays as text, but a known closing tag is dropped
    // even with nothing open. That is why the second case loses its closing tag and keeps the
    // opening one.
    const Case cases[] = {
        {"a<c", "a<c"},
        {"<color=nonsense>x</color>", "<color=nonsense>x"},
        {"<unknown>x", "<unknown>x"},
        {"<sprite name=\"\">", "<sprite name=\"\">"},
        {"</b></color>x", "x"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string plain;
        for (auto& ch : ParseRichText(c.text, Color::White(), 10)) plain += ch.glyph;
        EXPECT_EQ(plain, c.plain);
    }
}

TEST_F(ControlsTest, PerCharacterAlphaSurvivesAColourChangeButNotANewText) {
    auto* text = GameObject::Create("Label", rootTransform())->AddComponent<Text>();
    text->SetText("<sprite name=\"key\">12");
    // The sprite counts as one character, so index 1 is the "1" and index 2 the "2".
    ASSERT_EQ(text->characterCount(), 3);
    text->SetCharacterAlpha(1, 0.25f);
    text->color = {0, 1, 0, 1};
    EXPECT_FLOAT_EQ(text->CharacterAlpha(1), 0.25f);
    EXPECT_EQ(text->characters()[2].color, (Color{0, 1, 0, 1}));
    text->SetCharacterAlpha(99, 0.5f);  // out of range: ignored
    text->SetText("34");
    EXPECT_FLOAT_EQ(text->CharacterAlpha(1), 1);
}

TEST_F(ControlsTest, ToggleSliderAndDropdownReportChangesOnce) {
    auto* toggle = Square("Toggle", rootTransform(), 100, {-300, 0})->gameObject().AddComponent<Toggle>();
    std::vector<bool> toggled;
    auto c1 = toggle->onValueChanged.Subscribe([&](bool on) { toggled.push_back(on); });
    // The toggle sits 300 left of the centre, at x = 240. It starts on, so the tap turns it off.
    system().Tap({240, 960});
    toggle->SetIsOn(false);  // already off: no report
    EXPECT_EQ(toggled, std::vector<bool>{false});

    auto* sliderRect = Element("Slider", rootTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, 300});
    sliderRect->gameObject().AddComponent<Image>();
    auto* slider = sliderRect->gameObject().AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // The slider is 400 wide and centred on 540, so its left edge is at 340. A press 100 further
    // in is a quarter of the way: 2.5 out of 10.
    system().PointerDown(1, {340 + 100, 1260});
    EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds to a whole number
    // The drag goes on past the end of the track and off the screen; the value stops at the
    // maximum.
    system().PointerMove(1, {2000, 1260});
    system().PointerUp(1, {2000, 1260});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Not-a-number must not be stored, since it would pass through ordinary range comparisons.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0);

    auto* dropRect = Element("Drop", rootTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 60}, {0, -300});
    dropRect->gameObject().AddComponent<Image>();
    auto* dropdown = dropRect->gameObject().AddComponent<Dropdown>();
    dropdown->options = {"English", "Deutsch", "Français"};
    std::vector<int> picked;
    auto c2 = dropdown->onValueChanged.Subscribe([&](int v) { picked.push_back(v); });
    system().Tap({540, 660});
    ASSERT_TRUE(dropdown->expanded());
    // The option's place is asked from the control, so the test does not depend on how the list is
    // laid out.
    Vector2 second = dropdown->OptionRect(1).center();
    EXPECT_TRUE(system().IsPointerOverUI(second));  // the open list takes hits outside the control
    system().Tap(second);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(picked, std::vector<int>{1});
    // Past the last option, so it settles on index 2 of the three.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(ControlsTest, InputFieldEditsUntilAClickElsewhereEndsTheEdit) {
    auto* fieldImage = Square("Field", rootTransform(), 200);
    auto* field = fieldImage->gameObject().AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> ended;
    auto c = field->onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });

    system().TextInput("ignored");  // nothing focused yet
    system().Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    system().TextInput("ab");
    system().TextInput("é");
    system().Backspace();  // removes the whole two-byte character
    // "ab" leaves room for two more characters under the limit of 4, so "ef" is cut off.
    system().TextInput("cdef");
    EXPECT_EQ(field->text(), "abcd");
    system().Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"abcd"});
}

}  // namespace canvastest
