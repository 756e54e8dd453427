/*
 * Builds a separator of 67 dashes and 66 blanks, 133 characters, and shows information boxes.
 */
#include "cadastre/albtexte.h"

#include "core/dialogs.h"

#include <QStringList>

namespace qz::cadastre {

QString ALB_Trennlinie()
{
    return QStringList(67, QStringLiteral("-")).join(QLatin1Char(' '));
}

void ALB_Hinweis(const QString &Text)
{
    MessageDlg(Text, MessageType::Information, DialogButton::Ok);
}

} // namespace qz::cadastre
