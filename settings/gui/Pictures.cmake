# The program's own pictures, drawn rather than loaded so they stay sharp at any scale.
target_sources(fdx_settings_gui PRIVATE ProgramPictures.cpp)
