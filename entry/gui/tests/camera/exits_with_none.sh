#!/bin/sh
# A camera the user closes without taking a picture.
sleep 0.3
exit 0
