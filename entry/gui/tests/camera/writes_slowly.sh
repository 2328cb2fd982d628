#!/bin/sh
# A camera that writes its picture in small pieces, each sooner than a watcher round, so
# the file is still growing when the watcher first sees it: writes_slowly.sh FOLDER PICTURE
size=$(wc -c < "$2")
piece=256
offset=0
: > "$1/IMG_0002.jpg"
while [ "$offset" -lt "$size" ]; do
    dd if="$2" bs="$piece" skip=$((offset / piece)) count=1 2>/dev/null >> "$1/IMG_0002.jpg"
    offset=$((offset + piece))
    sleep 0.02
done
exec sleep 30
