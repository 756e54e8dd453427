#pragma once

#include <QDialog>

namespace qz::indexupdater {

// "Information": the database lacks the current layout of the index tables.
class Tfrm_Dlgmessage : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Dlgmessage(QWidget *parent = nullptr);
};

} // namespace qz::indexupdater
