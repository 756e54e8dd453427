#pragma once

// "Anbindung Hilfedatei": the committee's own help file that the main
// program offers beside its standard help, with an optional own logo, a
// tooltip and the start topic (settings group "HILFEDATEI").

#include "dbwart/ui/tform_std.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class TForm_Hilfedatei_Konfig : public TForm_Std
{
    Q_OBJECT
public:
    explicit TForm_Hilfedatei_Konfig(fb::Database &db, QWidget *owner = nullptr);

    void FormShow();
    void btnSpeicherortHilfedateiClick();
    void btnSpeicherortLogoClick();
    // Stores the five settings when a help path (and, with the own logo
    // ticked, a logo path) is given; otherwise nothing. Closes with OK.
    void btnCloseClick();

    QLineEdit *edtPfadHilfedatei, *edtPfadLogo, *edtTooltip, *edtTopicID;
    QCheckBox *cbLogoAktiv;
    QPushButton *btnSpeicherortHilfedatei, *btnSpeicherortLogo, *btnClose, *BitBtn_Std_Help;
    QLabel *Image1;

    // Asks for an existing file (default extension, filter); empty on
    // cancel. Replaceable for tests.
    std::function<QString(const QString &endung, const QString &filter)> Datei_Waehlen;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The fields as they show (help path, logo, tick, tooltip, context).
    QStringList angaben() const;

    fb::Database &m_db;
    QStringList m_gelesen;
};

} // namespace qz::dbwart
