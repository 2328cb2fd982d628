# Tests of the Startup part.
