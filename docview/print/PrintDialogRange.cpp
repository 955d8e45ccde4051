#include "docview/print/PrintDialogRange.h"

#include <QGroupBox>
#include <QPrintDialog>

void OfferNoPageRange(QPrintDialog& dialog)
{
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Qt's group of the range controls, by the name its dialog gives it: the group shows again when the
    // dialog opens, so it is disabled rather than hidden. A Qt without it offers nothing to take away.
    if (auto* range = dialog.findChild<QGroupBox*>(QStringLiteral("gbPrintRange")))
        range->setEnabled(false);
}
