"""A session with the keyboard alone, checked through what a screen reader reads.

Run inside the throw-away desktop (tests/journeys/run): no pointer is used until the
question at the end, which is answered with a tap as a screen-reader user with a touch
screen would. Every control is found by its role and accessible name; a control that
loses its name fails here.

    keyboard_and_screen_reader.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
import datetime
import os
import subprocess
import sys
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

cli = os.path.join(build, "cli", "fendrix-cli")
today = datetime.date.today()
earlier = today - datetime.timedelta(days=1)
# An expense of yesterday, so that the "Today" filter changes the total.
subprocess.run([cli, "add", "--vendor", "Hotel Adlon", "--amount", "20.29", "--date", earlier.isoformat()], check=True)


def shot(name):
    a11y.shot(os.path.join(shots, name))


def focused(node=None, depth=0):
    """The showing accessible that has the keyboard focus, or None."""
    node = node if node is not None else a11y.root()
    if node is None or depth > 16:
        return None
    try:
        state = node.getState()
        if state.contains(pyatspi.STATE_FOCUSED) and state.contains(pyatspi.STATE_SHOWING):
            return node
        for i in range(node.childCount):
            hit = focused(node.getChildAtIndex(i), depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def label(node):
    # Qt names a combo box by its text and says its label as the description.
    return node.description if node.getRoleName() == "combo box" else node.name


def tab_to(role, name, limit=15):
    for _ in range(limit):
        node = focused()
        if node is not None and node.getRoleName() == role and label(node) == name:
            return
        a11y.keys("Tab")
    raise AssertionError(f'Tab never reached the {role} "{name}"')


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.05)


def day(d):
    return d.strftime("%m/%d/%Y")


program = subprocess.Popen([os.path.join(build, "app", "fendrix-expense")])
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    total = a11y.wait_for("label", "Total: $20.29")

    # A new expense typed and saved with the keyboard alone.
    a11y.keys("ctrl+n")
    editor = a11y.wait_for("dialog", "Fendrix Expense", timeout=10)
    for role, name in (("text", "Vendor"), ("spin button", "Date"), ("text", "Amount"), ("text", "Currency"),
                       ("text", "Category"), ("text", "Type"), ("text", "Description"), ("push button", "Receipt"),
                       ("push button", "Cancel"), ("push button", "Submit"), ("push button", "Backspace"),
                       ("push button", "."), ("push button", "7")):
        assert a11y.find(role, name, editor) is not None, f'the editor has no {role} "{name}"'
    assert a11y.find("push button", "Receipt", editor).description == "No receipt; press to add one"
    assert focused().name == "Amount", "the editor opens on the amount"
    a11y.type_text("42.50")
    tab_to("combo box", "Category")
    a11y.type_text("Transportation")
    tab_to("text", "Description")
    a11y.keys("ctrl+a")
    a11y.type_text("Airport run")
    tab_to("text", "Vendor")
    a11y.keys("ctrl+a")
    a11y.type_text("Harbour Ferry")
    shot("journey-keyboard-editor.png")
    a11y.keys("F2")  # the right soft key, "Submit"

    # The rows say vendor, amount and date; the new one is selected; the total follows.
    expenses = a11y.wait_for("list", "Expenses", timeout=10)
    new_row = f"Harbour Ferry, $42.50, {day(today)}"
    old_row = f"Hotel Adlon, $20.29, {day(earlier)}"
    rows = {expenses.getChildAtIndex(i).name: expenses.getChildAtIndex(i) for i in range(expenses.childCount)}
    assert set(rows) == {new_row, old_row}, f"the rows read {sorted(rows)}"
    assert rows[new_row].getState().contains(pyatspi.STATE_SELECTED), "the new expense is not selected"
    assert a11y.wait_for("label", "Total: $62.79") is not None
    shot("journey-keyboard-list.png")

    # The total announces its change after a filter, chosen from the keyboard.
    heard = []
    listener = lambda event: heard.append(event.source.name)  # noqa: E731
    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    tab_to("push button", "Filter")
    a11y.keys("space")
    # A pop-up menu is not a child of the program's windows in the tree; its items are
    # announced as the keys reach them.
    a11y.keys("Down")
    shot("journey-keyboard-filter-menu.png")
    a11y.keys("Return")  # the first item, "Today"
    pump(2)
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")
    assert "Total: $42.50" in heard, f"the total announced {heard}"
    assert expenses.childCount == 1

    # The menus show the keys beside their items.
    a11y.keys("F2")  # "Menu"
    shot("journey-keyboard-menu.png")

    # The settings, from the menu by keys: the tabs that show only an icon read as their page.
    a11y.keys("Down", "Down")  # "About", then "Settings"
    a11y.keys("Return")
    sheet = a11y.wait_for("dialog", "Fendrix Settings", timeout=10)
    tabs = []
    def collect(node, depth=0):
        if node.getRoleName() == "page tab":
            tabs.append(node.name)
        for i in range(node.childCount if depth < 8 else 0):
            collect(node.getChildAtIndex(i), depth + 1)
    collect(sheet)
    assert tabs[:4] == ["Company", "Personal", "Home Currency", "Exchange Rates"], f"the tabs read {tabs}"
    assert a11y.find("text", "Company Name:", sheet) is not None, "the company name has no name"
    a11y.keys("F2")  # "Done"
    a11y.wait_for("list", "Expenses", timeout=10)

    # A question read as an alert with its title and text, and answered.
    a11y.keys("ctrl+n")
    a11y.wait_for("dialog", "Fendrix Expense", timeout=10)
    a11y.keys("F1")  # "Cancel": the new expense stays, as "[T.B.D.]"
    a11y.wait_for("list item", f"[T.B.D.], $0.00, {day(today)}", timeout=10)
    a11y.keys("Home", "shift+End")  # both rows
    shot("journey-keyboard-two-selected.png")
    a11y.keys("Delete")
    question = a11y.wait_for("alert", "Warning", timeout=10)
    texts = [question.getChildAtIndex(i).name for i in range(question.childCount)]
    assert "More than one expense selected.  Delete all selected expenses?" in texts, f"the question reads {texts}"
    shot("journey-keyboard-question.png")
    a11y.tap("push button", "No")
    assert expenses.childCount == 2, "No deleted the expenses"

    a11y.keys("ctrl+q")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()

listing = subprocess.run([cli, "list", "--filter", "all"], check=True, capture_output=True, text=True).stdout
print(listing)
assert "Harbour Ferry" in listing and "$42.50" in listing, "the typed expense was not stored"
assert "Airport run" in listing and "Transportation" in listing, "the typed fields were not stored"
assert "[T.B.D.]" in listing, "answering No deleted the expense"
print("1 passed, 0 failed")
