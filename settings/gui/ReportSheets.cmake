# Sources of the PDF and spreadsheet sheets and the colour picker.
