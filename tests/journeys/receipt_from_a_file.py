"""A receipt picked from a file for a new expense, through the real window and pointer.

The image source is set to a file, a new expense is opened, the receipt button is tapped,
a picture is typed into the file dialog, a stroke is drawn across it with the pointer in the
image editor, whose Submit keeps it, and the button then shows the receipt itself with the
red "X" beside it. The stored record file is read back afterwards: it holds the picture,
with the stroke burned into it where the picture was white. No answers the offer of automatic
processing, which the build's recognition service brings.

    receipt_from_a_file.py BUILD_DIR SCREENSHOT_DIR TOOLS_DIR
"""
import glob
import os
import subprocess
import sys
import time

build, shots, tools = sys.argv[1:4]
sys.path.insert(0, tools)
import a11y  # noqa: E402

cli = os.path.join(build, "cli", "fendrix-cli")
picture = os.path.join(os.path.expanduser("~"), "receipt.jpg")
# A till receipt of a few lines, so that the thumbnail shows a picture of its own.
subprocess.run(["convert", "-size", "300x420", "xc:white", "-fill", "black", "-pointsize", "28",
                "-annotate", "+40+70", "HARBOUR FERRY", "-pointsize", "22", "-annotate", "+40+140", "1 ticket   25.00",
                "-annotate", "+40+190", "TOTAL      25.00", "-fill", "#3050a0", "-draw", "rectangle 40,260 260,380",
                picture], check=True)
subprocess.run([cli, "settings", "set", "ReceiptSource", "0"], check=True)


def shot(name):
    a11y.shot(os.path.join(shots, name))


program = subprocess.Popen([os.path.join(build, "app", "fendrix-expense")])
try:
    a11y.wait_for("push button", "Menu", timeout=30)
    a11y.tap("push button", "Menu")
    a11y.keys("Up", "Return")  # "New Expense", the menu's last item
    a11y.wait_for("push button", "Submit", timeout=10)
    a11y.tap("push button", "Receipt")

    # The file dialog opens with the focus in its file name field.
    a11y.wait_for("dialog", "Open", timeout=10)
    a11y.type_text(picture)
    a11y.keys("Return")

    editor = a11y.wait_for("dialog", "Image Editor", timeout=10)
    submit = a11y.find("push button", "Submit", editor)
    assert submit is not None, "the image editor has no Submit"
    time.sleep(1)  # the picture loads on a thread of its own
    # The picture stands centred above the soft keys; a stroke across its middle crosses the
    # white between the total and the blue box.
    area = editor.queryComponent().getExtents(0)
    bar = submit.queryComponent().getExtents(0)
    cx, cy = area.x + area.width // 2, (area.y + bar.y) // 2
    subprocess.run(["xdotool", "mousemove", str(cx - 60), str(cy), "mousedown", "1"], check=True)
    for step in range(1, 13):
        subprocess.run(["xdotool", "mousemove", str(cx - 60 + step * 10), str(cy)], check=True)
        time.sleep(0.02)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)
    time.sleep(0.3)
    shot("journey-receipt-editor-stroke.png")
    x, y = a11y.centre(submit)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)

    # The build's recognition service is loaded, so the receipt is offered to it; No keeps
    # every field as typed.
    a11y.wait_for("alert", "Question", timeout=10)
    a11y.tap("push button", "No")
    # The thumbnail loads on its own thread; the red "X" shows once it is there.
    a11y.wait_for("push button", "Remove receipt", timeout=10)
    time.sleep(0.5)
    shot("journey-receipt-thumbnail.png")
    a11y.tap("push button", "Submit")
    time.sleep(1)
    a11y.tap("push button", "Quit")
    program.wait(timeout=20)
finally:
    if program.poll() is None:
        program.kill()

data = os.path.join(os.environ.get("XDG_DATA_HOME", os.path.expanduser("~/.local/share")), "fendrix-expense", "Data")
records = glob.glob(os.path.join(data, "*.xp2"))
assert len(records) == 1, f"expected one record file, found {records}"
with open(records[0], "rb") as f:
    stored = f.read()
receipt = stored[872:]
assert receipt[:2] == b"\xff\xd8", "the record file holds no picture after its header"
stored_picture = os.path.join(os.path.expanduser("~"), "stored.jpg")
with open(stored_picture, "wb") as f:
    f.write(receipt)
# The middle of the picture was white; the brush's grey is RGB(50, 50, 50).
middle = subprocess.run(["convert", stored_picture, "-format", "%[fx:int(255*p{150,210}.r)]", "info:"],
                        capture_output=True, text=True, check=True).stdout.strip()
assert int(middle) < 110, f"the stroke is not in the stored picture (red {middle} at its middle)"
print(f"stored receipt: {len(receipt)} bytes, its middle red {middle}")
print("1 passed, 0 failed")
