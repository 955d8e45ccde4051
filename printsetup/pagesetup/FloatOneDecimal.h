#pragma once
// The exchanges of the page setup's numbers of millimetres.
class QLineEdit;

// Widths and margins: shown with one decimal; text that is not one number (blanks around it allowed),
// "25,5" typed with a decimal comma among them, is refused with "Please enter a number.".
void DDX_FloatOneDecimal(bool save, QLineEdit* edit, float& value);

// A float as the framework exchanged it: shown with six significant digits; text that is not one
// number (blanks around it allowed) is refused with "Please enter a number.".
void DDX_Float(bool save, QLineEdit* edit, float& value);
