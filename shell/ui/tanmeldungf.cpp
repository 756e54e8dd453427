/*
 * Builds the login dialog and hands the typed user name and password back to the caller. Abfragen
 * creates the dialog on the stack, runs it modally and reads the two fields before it is
 * destroyed. While it opens, FormShow stamps date and time once, and FormActivate steers the focus
 * to the user name. The date and time fields are display only, so nothing typed there can reach
 * the result.
 */
#include "shell/ui/tanmeldungf.h"

#include "core/dialogs.h"
#include "platform/text/dateformat.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The password field echoes every character as "*".
class SternchenStil : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The line edit asks its style for the mask character as an integer code. Other hints go
        // on to the base style, so the field otherwise looks like the rest of the application.
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TAnmeldungF::TAnmeldungF(QWidget *owner)
    : TForm_StdDlgXP(owner)
{
    setObjectName(QStringLiteral("AnmeldungF"));
    setWindowTitle(QStringLiteral("Tarnholt-Quendra  Benutzeranmeldung"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    BitBtn_Std_Help->setVisible(false);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *raster = new QGridLayout(GroupBox1);
    // Takes the member pointers by reference, so the call itself sets the label and field members.
    // The buddy link ties each label to its field.
    auto zeile = [&](int z, QLabel *&label, QLineEdit *&feld, const char *name, const QString &text) {
        feld = new QLineEdit(GroupBox1);
        feld->setObjectName(QLatin1String(name));
        label = new QLabel(text, GroupBox1);
        label->setBuddy(feld);
        raster->addWidget(label, z, 0);
        raster->addWidget(feld, z, 1);
    };
    zeile(0, Label_Datum, Ed_Datum, "Ed_Datum", QStringLiteral("Datum:"));
    zeile(1, Label_Uhrzeit, Ed_Uhrzeit, "Ed_Uhrzeit", QStringLiteral("Uhrzeit:"));
    zeile(2, Label_Benutzer, Ed_Benutzer, "Ed_Benutzer", QStringLiteral("Benutzer:"));
    zeile(3, Label_Passwort, Ed_Password, "Ed_Password", QStringLiteral("Passwort:"));
    for (QLineEdit *f : {Ed_Datum, Ed_Uhrzeit}) {
        f->setReadOnly(true);
        f->setEnabled(false);
        f->setFocusPolicy(Qt::NoFocus);
    }
    Ed_Password->setEchoMode(QLineEdit::Password);
    auto *stil = new SternchenStil;
    // QWidget::setStyle does not take ownership of the style. The parent makes the style die with
    // the field.
    stil->setParent(Ed_Password);
    Ed_Password->setStyle(stil);

    auto *rand = new QVBoxLayout;
    rand->setContentsMargins(8, 8, 8, 8);
    rand->addWidget(GroupBox1);
    Hauptlayout->insertLayout(0, rand);

    // wide enough for the whole title beside the window manager's icon and
    // buttons (a bold title font is about a sixth wider than the dialog's)
    const int titelbreite = QFontMetrics(font()).horizontalAdvance(windowTitle()) * 7 / 6 + 150;
    // A title 300 pixels wide gives 300 * 7 / 6 + 150 = 500. The lower limit 281 still holds the
    // Cancel button, which ends at 180 + 93 = 273.
    const int breite = std::max(281, titelbreite);
    // the two buttons on the narrow panel, right-aligned
    Button_OK->setGeometry(78, 4, 93, 31);
    Button_Cancel->setGeometry(180, 4, 93, 31);
    setTabOrder(Ed_Benutzer, Ed_Password);
    setTabOrder(Ed_Password, Button_OK);
    resize(breite, 178);
}

void TAnmeldungF::FormShow()
{
    TForm_StdDlgXP::FormShow();
    // the moment the dialog opened; not updated while it shows
    const QDateTime jetzt = QDateTime::currentDateTime();
    Ed_Datum->setText(qz::text::formatDateTime(qz::text::kShortDateFormat, jetzt));
    Ed_Uhrzeit->setText(qz::text::formatDateTime(qz::text::kLongTimeFormat, jetzt));
    Ed_Benutzer->setFocus();
    raise();
    activateWindow();
}

void TAnmeldungF::FormActivate()
{
    TForm_StdDlgXP::FormActivate();
    // the focus comes to rest on the user name, also after the window
    // manager gave it to another field
    Ed_Password->setFocus();
    // Runs after control returns to the event loop. Passing through the password field first makes
    // this a real focus change even if the user name already had it.
    QMetaObject::invokeMethod(
        this, [this] { Ed_Benutzer->setFocus(); }, Qt::QueuedConnection);
}

bool TAnmeldungF::Abfragen(QWidget *owner, QString &benutzer, QString &passwort)
{
    TAnmeldungF dialog(owner);
    const bool ok = dialog.exec() == static_cast<int>(qz::ModalResult::Ok);
    // Both outputs are overwritten in either case, so texts the caller had in them do not survive
    // a cancel.
    benutzer = ok ? dialog.Ed_Benutzer->text() : QString();
    passwort = ok ? dialog.Ed_Password->text() : QString();
    return ok;
}
