#pragma once

#include <QObject>
#include <QString>

// The invisible holder of one criteria text that has no edit of its own on
// a criteria window (it is edited in a sub-dialog or set by the window). Its
// object name is the key under which search profiles keep the text, so it is
// fixed per window and unique within it; the owner frees it.
class TSearchString : public QObject
{
    Q_OBJECT
public:
    TSearchString(QObject *Owner, const QString &Name);

    QString Wert;
};
