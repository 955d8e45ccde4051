/*
 * Moves a float between a line edit and a value: when save is false the value is written into the
 * edit as text; otherwise the edit's text is read as a number and stored. The two exchanges differ
 * only in how the value is formatted for display.
 */
#include "printsetup/pagesetup/FloatOneDecimal.h"

#include <cmath>
#include <limits>

#include <QLineEdit>

#include "core/catalogue/Messages.h"
#include "platform/Numbers.h"
#include "widgets/dialogs/DataExchange.h"

namespace {

// The number typed, refused as every typed number is, and also when a float cannot hold it.
float TypedFloat(QLineEdit* edit)
{
    const double read = Ddx::TypedNumber(edit);
    // A double larger in magnitude than the largest finite float would become infinity when cast,
    // so it is refused like any other bad input. Because the refusal is thrown before the
    // assignment, the value is left unchanged.
    if (std::fabs(read) > std::numeric_limits<float>::max())
        throw Ddx::Refusal(edit, ORBAX_Utilities::get_message_wide(Ddx::NumberRefusal));
    return static_cast<float>(read);
}

} // namespace

void DDX_FloatOneDecimal(bool save, QLineEdit* edit, float& value)
{
    if (!save) {
        edit->setText(QString::fromStdString(ORBAX_Platform::format_fixed(value, 1)));
        return;
    }
    value = TypedFloat(edit);
}

void DDX_Float(bool save, QLineEdit* edit, float& value)
{
    if (!save) {
        edit->setText(QString::fromStdString(ORBAX_Platform::format_stream(value)));
        return;
    }
    value = TypedFloat(edit);
}
