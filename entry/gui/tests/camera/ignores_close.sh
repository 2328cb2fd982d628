#!/bin/sh
# A camera that saves a picture and then does not close when asked: ignores_close.sh FOLDER PICTURE
trap '' TERM
sleep 0.2
cp "$2" "$1/IMG_0005.jpg"
while :; do sleep 0.1; done
