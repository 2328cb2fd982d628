# Sources of the main settings sheet and its pages.
