#pragma once
// The print dialogs of the commands that print no page range: Print Setup, which prints nothing, Print
// Sample Labels, whose sheet is never cut, and the page layout's one page. Qt's dialog here offers
// "Pages from" and a page set even with its page-range option off (for the scheduler to cut the job),
// and such a choice would be dropped without a word: the dialog shows them unavailable instead.
class QPrintDialog;

void OfferNoPageRange(QPrintDialog& dialog);
