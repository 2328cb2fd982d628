#!/bin/sh
# A camera that saves one picture a moment after it starts and then stays open, as a
# camera program does until it is closed: writes_after_delay.sh FOLDER PICTURE [SUBFOLDER]
folder="$1"
[ -n "$3" ] && folder="$1/$3" && mkdir -p "$folder"
sleep 0.3
cp "$2" "$folder/IMG_0001.jpg"
exec sleep 30
