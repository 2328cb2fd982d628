#!/bin/sh
# A camera that saves two pictures at once and stays open: writes_two.sh FOLDER FIRST SECOND
sleep 0.2
cp "$2" "$1/IMG_0003.jpg"
cp "$3" "$1/IMG_0004.jpg"
exec sleep 30
