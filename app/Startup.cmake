# The program: start-up, the single-instance guard and the splash window.
