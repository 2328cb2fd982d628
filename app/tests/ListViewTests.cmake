# Tests of the ListView part.
