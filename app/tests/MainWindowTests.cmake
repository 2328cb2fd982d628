# Tests of the MainWindow part.
