/*
 * Constructs the text holder under its name, with Wert still empty.
 */
#include "search/criteria/tsearchstring.h"

TSearchString::TSearchString(QObject *Owner, const QString &Name)
    : QObject(Owner)
{
    setObjectName(Name);
}
