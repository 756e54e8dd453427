/*
 * Implements the Dialogs interface with modal windows: each call blocks until the person has
 * answered, and the two ask functions return false on cancel, leaving the caller's values
 * unchanged.
 */
#pragma once

#include "core/dialogs.h"

class QWidget;

namespace qz {

// Dialogs as message boxes, for the programs.
class MessageBoxDialogs : public Dialogs
{
public:
    ModalResult message(const MessageRequest &request) override;
    void databaseError(const QString &message, const QStringList &statement, const QString &error) override;
    bool askPassword(const QString &caption, const QString &prompt, QString &password) override;
    bool askValues(const QString &caption, const QString &prompt, QList<InputField> &fields) override;
};

} // namespace qz
