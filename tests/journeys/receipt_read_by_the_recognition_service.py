"""A new receipt read by the program's own recognition service, through the real window.

The build puts FDXService.DLL beside the program, which loads it. A new expense is opened, a
photograph of a till slip is picked from a file, the image editor's Submit keeps it, and Yes
answers "Process receipt automatically?": vendor, amount and date lock, and a few seconds
later the service's result fills them in, unlocks them and announces itself. Submit stores
the expense, and the list reads it as the slip says.

    receipt_read_by_the_recognition_service.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
import datetime
import os
import subprocess
import sys
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402

cli = os.path.join(build, "cli", "fendrix-cli")
today = datetime.date.today()
picture = os.path.join(os.path.expanduser("~"), "bakery.jpg")
# A slip photographed on a table: grey print on off-white paper, a little out of focus.
lines = [(44, 180, "CORNER BAKERY"), (32, 250, "12 Market Street"), (32, 300, "Tel 555-0142"),
         (32, 380, today.strftime("%m/%d/%Y") + "  09:41"), (32, 500, "Coffee           3.50"),
         (32, 550, "Croissant        2.75"), (32, 650, "SUBTOTAL         6.25"),
         (32, 700, "TAX              0.50"), (38, 790, "TOTAL          6.75"), (30, 900, "THANK YOU")]
drawing = ["convert", "-size", "1000x1400", "xc:#5a5048", "-fill", "#f4f1ea", "-draw", "rectangle 150,60 850,1340",
           "-fill", "#333333", "-font", "DejaVu-Sans-Mono"]
for size, y, text in lines:
    drawing += ["-pointsize", str(size), "-annotate", f"+230+{y}", text]
subprocess.run(drawing + ["-blur", "0x1", "-quality", "75", picture], check=True)
subprocess.run([cli, "settings", "set", "ReceiptSource", "0"], check=True)


def shot(name):
    a11y.shot(os.path.join(shots, name))


program = subprocess.Popen([os.path.join(build, "app", "fendrix-expense")])
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    time.sleep(2)  # the splash screen goes first
    a11y.tap("push button", "Menu")
    a11y.keys("Up", "Return")  # "New Expense", the menu's last item
    a11y.wait_for("dialog", "Fendrix Expense", timeout=10)
    a11y.tap("push button", "Receipt")
    a11y.wait_for("dialog", "Open", timeout=10)
    a11y.type_text(picture)
    a11y.keys("Return")

    image_editor = a11y.wait_for("dialog", "Image Editor", timeout=10)
    time.sleep(1)  # the picture loads on a thread of its own
    x, y = a11y.centre(a11y.find("push button", "Submit", image_editor))
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

    question = a11y.wait_for("alert", "Question", timeout=10)
    texts = [question.getChildAtIndex(i).name for i in range(question.childCount)]
    assert "Process receipt automatically?" in texts, f"the question reads {texts}"
    shot("journey-recognition-question.png")
    a11y.tap("push button", "Yes")
    time.sleep(0.5)
    shot("journey-recognition-waiting.png")

    # The service reads at the lowest priority, so a busy machine slows it down.
    message = a11y.wait_for("alert", "Message", timeout=120)
    texts = " ".join(message.getChildAtIndex(i).name for i in range(message.childCount))
    assert "Receipt details recognized:" in texts and "CORNER BAKERY" in texts and "6.75" in texts, \
        f"the message reads {texts}"
    shot("journey-recognition-message.png")
    a11y.tap("push button", "OK")
    time.sleep(0.5)
    shot("journey-recognition-filled.png")
    a11y.tap("push button", "Submit")
    row = f"CORNER BAKERY, $6.75, {today:%m/%d/%Y}"
    a11y.wait_for("list item", row, timeout=10)
    shot("journey-recognition-list.png")
    a11y.tap("push button", "Quit")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()

listing = subprocess.run([cli, "list", "--filter", "all"], check=True, capture_output=True, text=True).stdout
print(listing)
assert "CORNER BAKERY" in listing and "$6.75" in listing, "the recognised expense was not stored"
print("1 passed, 0 failed")
