/*
 * Drives a note window's edit field, buttons and check box with typed keys, raw key and focus
 * events and clicks, then checks what the window's handlers recorded (keysDown, textsAtKeyUp,
 * actions), what the fields hold, or how they look when grabbed. Each test gets a fresh fixture
 * that holds the window and its first edit field. The last two tests start the event loop and
 * queue a click with a zero timer, so the click only runs once the loop is going.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "framework/application/dispatch.h"
#include "framework/qt/control_peer.h"
#include "support/harness.h"
#include "test_windows.h"

using harness::Implicit;
using testwin::NoteWindow;

namespace {

class EventsTest : public harness::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The window is first made from inside a handler, then Implicit is called again outside one to
    // hold a reference to it.
    harness::AsHandler([] { Implicit<NoteWindow>(); });
    note = Implicit<NoteWindow>();
    field = std::static_pointer_cast<fw::EditField>(note->ControlByName("EditField1"));
  }
  void TearDown() override {
    // Both references are dropped before the base teardown runs, so the fixture holds no window or
    // control past it.
    note.reset();
    field.reset();
    FrameworkTest::TearDown();
  }
  fw::Ref<NoteWindow> note;
  fw::Ref<fw::EditField> field;
};

TEST_F(EventsTest, KeyDownDecidesWhetherTheFieldTakesTheKey) {
  // The handler returns true only for "x", and that key is kept out of the field, yet all three
  // keys still reach the handler.
  note->onKeyDown = [](const std::string& key) { return key == "x"; };
  harness::Type(field, "axb");
  EXPECT_EQ(field->Text(), "ab");
  EXPECT_EQ(note->keysDown, (std::vector<std::string>{"a", "x", "b"}));
}

TEST_F(EventsTest, KeyUpSeesTheTextWithTheKeyInIt) {
  harness::Type(field, "go");
  harness::PressKey(field, Qt::Key_Backspace);
  // KeyUp sees the text after the key took effect: "g" after g, "go" after o, and "g" again after
  // Backspace.
  EXPECT_EQ(note->textsAtKeyUp, (std::vector<std::string>{"g", "go", "g"}));
}

// Return held down on a window that has gone: its repeats reach the field
// that now has the keyboard, as repeats or, on a busy machine, as a release
// and a press at the same moment. None of them is a key typed here.
TEST_F(EventsTest, RepeatsOfAKeyPressedElsewhereAreNotTyped) {
  QWidget* widget = fw::qt::WidgetOf(*field);
  auto send = [widget](QEvent::Type type, bool repeat, ulong at) {
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
    key.setTimestamp(at);
    QApplication::sendEvent(widget, &key);
  };
  // A repeat at 100 ms, then a release and a fresh press both at 200 ms: a press stamped with the
  // same moment as a release counts as a repeat, so nothing is typed until the press at 900 ms.
  send(QEvent::KeyPress, true, 100);
  send(QEvent::KeyRelease, false, 200);
  send(QEvent::KeyPress, false, 200);
  EXPECT_TRUE(note->keysDown.empty());
  send(QEvent::KeyPress, false, 900);
  EXPECT_EQ(note->keysDown, (std::vector<std::string>{"\r"}));
}

TEST_F(EventsTest, KeysWithoutCharactersComeAsControlCharacters) {
  harness::PressKey(field, Qt::Key_Return);
  harness::PressKey(field, Qt::Key_Enter);
  harness::PressKey(field, Qt::Key_Backspace);
  harness::PressKey(field, Qt::Key_Escape);
  harness::PressKey(field, Qt::Key_Delete);
  harness::PressKey(field, Qt::Key_Left);
  harness::PressKey(field, Qt::Key_Right);
  harness::PressKey(field, Qt::Key_Up);
  harness::PressKey(field, Qt::Key_Down);
  harness::PressKey(field, Qt::Key_Shift);
  std::vector<int> codes;
  for (const auto& k : note->keysDown) codes.push_back(static_cast<unsigned char>(k[0]));
  // Return and Enter both give 13, Backspace 8, Escape 27, Delete 127, and Left, Right, Up, Down
  // give 28 to 31. Shift gives nothing, so ten keys yield nine codes.
  EXPECT_EQ(codes, (std::vector<int>{13, 13, 8, 27, 127, 28, 29, 30, 31}));
}

TEST_F(EventsTest, MultiLineFieldsGiveCarriageReturnsBack) {
  auto area = testwin::MakeControl<NoteWindow, fw::EditField>(
      *note, "EditField2", testwin::FieldStream("EditField2", 10, 100, 200, 80, true));
  area->Text("eins\rzwei");
  EXPECT_EQ(area->Text(), "eins\rzwei");
  // Ctrl+End puts the caret after "zwei", so the Return and the "b" are appended.
  QTest::keyClick(fw::qt::WidgetOf(*area), Qt::Key_End, Qt::ControlModifier);
  harness::PressKey(area, Qt::Key_Return);
  harness::Type(area, "b");
  EXPECT_EQ(area->Text(), "eins\rzwei\rb");
}

TEST_F(EventsTest, ButtonClickRaisesAction) {
  int actions = 0;
  note->onAction = [&] { ++actions; };
  harness::Click(note->ControlByName("PushButton1"));
  EXPECT_EQ(actions, 1);
}

TEST_F(EventsTest, ReturnAndEnterPressTheFocusedButtonOnceAsSpaceDoes) {
  int actions = 0;
  note->onAction = [&] { ++actions; };
  auto button = note->ControlByName("PushButton1");
  fw::qt::WidgetOf(*button)->setFocus(Qt::TabFocusReason);
  harness::PressKey(button, Qt::Key_Return);
  QTest::keyClick(fw::qt::WidgetOf(*button), Qt::Key_Enter, Qt::KeypadModifier);
  harness::PressKey(button, Qt::Key_Space);
  // Return, keypad Enter and Space each press the focused button once.
  EXPECT_EQ(actions, 3);
  // A held key presses once.
  QTest::sendKeyEvent(QTest::KeyAction::Press, fw::qt::WidgetOf(*button), Qt::Key_Return, '\r',
                      Qt::NoModifier);
  // A key event flagged as a repeat adds no action, so the count stays at the 4 from the held
  // press.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(fw::qt::WidgetOf(*button), &repeat);
  EXPECT_EQ(actions, 4);
}

TEST_F(EventsTest, AFocusedBoxShowsOneFrameHoweverTheFocusCame) {
  QWidget* box = fw::qt::WidgetOf(*note->ControlByName("CheckBox1"));
  QWidget* content = box->parentWidget();
  // The focus mark is a visible child of the content that lets mouse events through and covers the
  // box.
  auto framed = [&] {
    auto frames = content->findChildren<QWidget*>();
    return std::any_of(frames.begin(), frames.end(), [&](QWidget* w) {
      return w->isVisible() && w->testAttribute(Qt::WA_TransparentForMouseEvents) &&
             w->geometry().contains(box->geometry());
    });
  };
  QImage unfocused = box->grab().toImage();
  box->window()->activateWindow();
  box->setFocus(Qt::TabFocusReason);
  harness::ProcessEvents();
  ASSERT_TRUE(box->hasFocus());
  EXPECT_TRUE(framed());
  // Our frame is the only mark: the box itself looks as it did.
  EXPECT_EQ(box->grab().toImage(), unfocused);

  // Its window went behind another and came back to the front.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(box, &out);
  EXPECT_FALSE(framed());
  QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(box, &back);
  EXPECT_TRUE(framed());
}

TEST_F(EventsTest, TypedTextStandsClearOfTheFieldsBorder) {
  // The first dark pixel inside the border's two pixels.
  auto firstInk = [](const fw::Ref<fw::EditField>& f) {
    QImage look = fw::qt::WidgetOf(*f)->grab().toImage();
    // Columns start at 2 to skip the border, and rows run from 4 to three quarters of the height.
    // The first pixel darker than gray 100 marks the text's left edge, which must fall between 7
    // and 10.
    for (int x = 2; x < look.width(); ++x) {
      for (int y = 4; y < look.height() * 3 / 4; ++y) {
        if (qGray(look.pixel(x, y)) < 100) return x;
      }
    }
    return look.width();
  };
  auto area = testwin::MakeControl<NoteWindow, fw::EditField>(
      *note, "EditField2", testwin::FieldStream("EditField2", 10, 100, 200, 80, true));
  for (const auto& f : {field, area}) {
    harness::Type(f, "8");
    EXPECT_GE(firstInk(f), 7) << fw::qt::WidgetOf(*f)->metaObject()->className();
    EXPECT_LE(firstInk(f), 10);
  }
}

TEST_F(EventsTest, FailureInAHandlerEndsTheLoopAndReachesTheCaller) {
  note->onAction = [] { throw fw::NilObjectException("die Datei „GOLD.TXT“"); };
  auto button = note->ControlByName("PushButton1");
  QTimer::singleShot(0, [button] { harness::Click(button); });
  try {
    // The exception thrown in the handler must leave RuntimeRun; reaching the next line means it
    // was swallowed.
    fw::RuntimeRun();
    ADD_FAILURE() << "the failure did not come out of the event loop";
  } catch (const fw::NilObjectException& e) {
    // The caught failure is reported the way an unhandled one would be, which adds exactly one
    // message naming the file and containing "beendet".
    fw::UnhandledException(std::current_exception());
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("GOLD.TXT"), std::string::npos);
  EXPECT_NE(messages[0].find("beendet"), std::string::npos);
}

TEST_F(EventsTest, QuitEndsTheLoopAfterTheHandler) {
  bool afterQuit = false;
  note->onAction = [&] {
    fw::Quit(0);
    // Quit only asks for the end: the rest of the handler still runs before the loop returns.
    afterQuit = true;
  };
  auto button = note->ControlByName("PushButton1");
  QTimer::singleShot(0, [button] { harness::Click(button); });
  fw::RuntimeRun();
  EXPECT_TRUE(afterQuit);
  EXPECT_TRUE(fw::QuitRequested());
}

}  // namespace
