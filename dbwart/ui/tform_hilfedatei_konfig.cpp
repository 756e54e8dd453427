/*
 * Edits the settings that connect a help file: its path, an optional logo with its path, a tooltip
 * and a topic ID. The constructor builds the window and lets FormShow load the values from the
 * settings store and keep a snapshot in m_gelesen. Nothing is written until the Close button,
 * where btnCloseClick decides from the completeness of the entries and from the snapshot whether
 * to store, to ask or just to close. The two path buttons share the chooser in Datei_Waehlen and
 * change the edit fields alone.
 */
#include "dbwart/ui/tform_hilfedatei_konfig.h"

#include "core/dialogs.h"
#include "core/tdbeinstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

#include "dbwart/fehlertext.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

// Group and key names under which the values are stored. FormShow and btnCloseClick share them;
// renaming one would hide values that are already saved and bring back the default.
const QString kHilfeGruppe = QStringLiteral("HILFEDATEI");
const QString kHilfePfad = QStringLiteral("PFAD_HILFEDATEI");
const QString kHilfeLogo = QStringLiteral("PFAD_LOGO");
const QString kHilfeLogoAktiv = QStringLiteral("LOGO_AKTIV");
const QString kHilfeTooltip = QStringLiteral("TOOLTIP");
const QString kHilfeTopic = QStringLiteral("TOPICID");
constexpr int kHilfedateiKontext = 10591;

// Qt's filter form of "Text|*.ext|Text|*.*".
QString qtDateifilter(const QString &filter)
{
    // "Compiled HTML Help (*.chm)|*.chm|Alle Dateien|*.*" splits into four parts. The pair at 0
    // gives "Compiled HTML Help (*.chm)", the pair at 2 gives "Alle Dateien (*.*)", and both are
    // joined by ";;".
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps through text and pattern in pairs; a last part without a partner is left out. Cutting
    // the text at " (" keeps a pattern already named there from appearing twice.
    for (int i = 0; i + 1 < teile.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(teile[i].section(QLatin1String(" ("), 0, 0), teile[i + 1]);
    return out.join(QLatin1String(";;"));
}

} // namespace

// The widgets are created without a parent and get this window as theirs when their layouts are
// joined to the main layout, which then settles their ownership.
TForm_Hilfedatei_Konfig::TForm_Hilfedatei_Konfig(fb::Database &db, QWidget *owner)
    : TForm_Std(owner)
    , edtPfadHilfedatei(new QLineEdit)
    , edtPfadLogo(new QLineEdit)
    , edtTooltip(new QLineEdit)
    , edtTopicID(new QLineEdit)
    , cbLogoAktiv(new QCheckBox(QStringLiteral("Eigenes Logo verwenden")))
    , btnSpeicherortHilfedatei(new QPushButton(QStringLiteral("...")))
    , btnSpeicherortLogo(new QPushButton(QStringLiteral("...")))
    , btnClose(new QPushButton(QStringLiteral("&Schließen")))
    , BitBtn_Std_Help(new QPushButton(QStringLiteral("&Hilfe")))
    , Image1(new QLabel)
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_Hilfedatei_Konfig"));
    setWindowTitle(QStringLiteral("Anbindung Hilfedatei"));
    // The same context number is set as a property here and opened by the help button below, so
    // both lead to one topic.
    setProperty("HelpContext", kHilfedateiKontext);
    const std::pair<QWidget *, const char *> namen[] = {{edtPfadHilfedatei, "edtPfadHilfedatei"},
                                                        {edtPfadLogo, "edtPfadLogo"},
                                                        {edtTooltip, "edtTooltip"},
                                                        {edtTopicID, "edtTopicID"},
                                                        {cbLogoAktiv, "cbLogoAktiv"},
                                                        {btnSpeicherortHilfedatei, "btnSpeicherortHilfedatei"},
                                                        {btnSpeicherortLogo, "btnSpeicherortLogo"},
                                                        {btnClose, "btnClose"},
                                                        {BitBtn_Std_Help, "BitBtn_Std_Help"},
                                                        {Image1, "Image1"}};
    for (const auto &[w, name] : namen)
        w->setObjectName(QLatin1String(name));

    auto *form = new QFormLayout;
    // Puts an edit field and its narrow "..." button side by side, for use as one row of the form.
    auto zeile = [](QLineEdit *feld, QPushButton *knopf) {
        auto *l = new QHBoxLayout;
        l->addWidget(feld);
        l->addWidget(knopf);
        knopf->setMaximumWidth(30);
        return l;
    };
    form->addRow(QStringLiteral("Pfad Hilfedatei:"), zeile(edtPfadHilfedatei, btnSpeicherortHilfedatei));
    auto *logo = new QHBoxLayout;
    logo->addWidget(cbLogoAktiv);
    Image1->setFixedSize(16, 16);
    Image1->setFrameShape(QFrame::Box);
    // Without tracking, Qt sends mouse moves only while a button is held, and the size hint in
    // eventFilter would not appear on mere hovering.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    logo->addWidget(Image1);
    logo->addStretch();
    form->addRow(logo);
    form->addRow(QStringLiteral("Pfad Logo:"), zeile(edtPfadLogo, btnSpeicherortLogo));
    form->addRow(QStringLiteral("Tooltip:"), edtTooltip);
    form->addRow(QStringLiteral("Hilfekontext ID:"), edtTopicID);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnClose);
    knoepfe->addWidget(BitBtn_Std_Help);
    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(form);
    haupt->addStretch();
    haupt->addLayout(knoepfe);
    resize(520, 230);

    // Takes the filter in the "Text|pattern" form and converts it for Qt. Cancelling gives an
    // empty string, which both callers treat as "keep the present path".
    Datei_Waehlen = [this](const QString &endung, const QString &filter) {
        QFileDialog d(this);
        d.setFileMode(QFileDialog::ExistingFile);
        d.setDefaultSuffix(endung);
        d.setNameFilter(qtDateifilter(filter));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    connect(btnSpeicherortHilfedatei, &QPushButton::clicked, this, [this] { btnSpeicherortHilfedateiClick(); });
    connect(btnSpeicherortLogo, &QPushButton::clicked, this, [this] { btnSpeicherortLogoClick(); });
    // Closing may write to the database, so it runs inside Fehler_Anzeigen; an exception there
    // skips accept() and the window stays open.
    connect(btnClose, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { btnCloseClick(); }); });
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [] { Hilfe_Oeffnen(kHilfedateiKontext); });
    // Comes last because it fills the widgets created above and takes the snapshot from them.
    FormShow();
}

void TForm_Hilfedatei_Konfig::FormShow()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    // A key that is missing from the store gives an empty field, or an unticked box for the logo.
    edtPfadHilfedatei->setText(store.ReadString(kHilfeGruppe, kHilfePfad, QString()));
    edtPfadLogo->setText(store.ReadString(kHilfeGruppe, kHilfeLogo, QString()));
    cbLogoAktiv->setChecked(store.ReadBool(kHilfeGruppe, kHilfeLogoAktiv, false));
    edtTooltip->setText(store.ReadString(kHilfeGruppe, kHilfeTooltip, QString()));
    edtTopicID->setText(store.ReadString(kHilfeGruppe, kHilfeTopic, QString()));
    // The snapshot is read back from the widgets and not from the store, so the later comparison
    // sets like against like.
    m_gelesen = angaben();
}

QStringList TForm_Hilfedatei_Konfig::angaben() const
{
    // The order is fixed because two lists are compared position by position. The tick counts as
    // "1" or empty, so switching the logo on or off is a change in its own right.
    return {edtPfadHilfedatei->text(), edtPfadLogo->text(), cbLogoAktiv->isChecked() ? QStringLiteral("1") : QString(),
            edtTooltip->text(), edtTopicID->text()};
}

void TForm_Hilfedatei_Konfig::btnSpeicherortHilfedateiClick()
{
    const QString datei =
        Datei_Waehlen(QStringLiteral("chm"), QStringLiteral("Compiled HTML Help (*.chm)|*.chm|Alle Dateien|*.*"));
    if (!datei.isEmpty())
        edtPfadHilfedatei->setText(datei);
}

void TForm_Hilfedatei_Konfig::btnSpeicherortLogoClick()
{
    const QString datei = Datei_Waehlen(QStringLiteral("bmp"), QStringLiteral("Bitmap (*.bmp)|*.bmp|Alle Dateien|*.*"));
    if (!datei.isEmpty())
        edtPfadLogo->setText(datei);
}

void TForm_Hilfedatei_Konfig::btnCloseClick()
{
    const bool ohneHilfe = edtPfadHilfedatei->text().isEmpty();
    // Complete means a help path and, if the logo is ticked, a logo path too. A help path with the
    // logo unticked is enough even when the logo path is empty; with the logo ticked, that same
    // empty path makes the entries incomplete.
    const bool vollstaendig = !ohneHilfe && (!cbLogoAktiv->isChecked() || !edtPfadLogo->text().isEmpty());
    // a change that cannot be stored is said, and the user may go back to it
    if (!vollstaendig && angaben() != m_gelesen) {
        // Names one gap at a time: if both paths are missing, the help file comes first. The same
        // choice decides which field gets the focus.
        QLineEdit *feld = ohneHilfe ? edtPfadHilfedatei : edtPfadLogo;
        const QString fehlt = ohneHilfe
                                  ? QStringLiteral("der Pfad der Hilfedatei")
                                  : QStringLiteral("der Pfad des Logos (\"Eigenes Logo verwenden\" ist angehakt)");
        if (MessageDlg(QStringLiteral("Die Änderungen werden nicht gespeichert: es fehlt %1.\nOhne Speichern "
                                      "schließen?")
                           .arg(fehlt),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes) {
            // Any answer other than Yes keeps the window open, including closing the question
            // without choosing.
            feld->setFocus();
            return;
        }
    }
    // Complete entries are written whether or not they changed. Incomplete ones get here when
    // nothing changed or the user agreed to lose the changes, and then the stored values stay as
    // they are.
    if (vollstaendig) {
        TDBEinstellungen store;
        store.setIBDatabase(&m_db);
        store.WriteString(kHilfeGruppe, kHilfePfad, edtPfadHilfedatei->text());
        store.WriteString(kHilfeGruppe, kHilfeLogo, edtPfadLogo->text());
        store.WriteBool(kHilfeGruppe, kHilfeLogoAktiv, cbLogoAktiv->isChecked());
        store.WriteString(kHilfeGruppe, kHilfeTooltip, edtTooltip->text());
        store.WriteString(kHilfeGruppe, kHilfeTopic, edtTopicID->text());
        // One commit follows all five writes. It is skipped when the database has no default
        // transaction or that transaction is not active.
        if (fb::Transaction *t = m_db.defaultTransaction(); t && t->isActive())
            t->commit();
    }
    accept();
}

bool TForm_Hilfedatei_Konfig::eventFilter(QObject *o, QEvent *e)
{
    // The check for a visible tooltip keeps each small mouse move from restarting it. The point
    // (8, 16) is the middle of the lower edge of the 16 x 16 box, and the text stays for up to
    // 5000 milliseconds.
    if (o == Image1 && e->type() == QEvent::MouseMove && !QToolTip::isVisible())
        QToolTip::showText(Image1->mapToGlobal(QPoint(8, 16)),
                           QStringLiteral("Bitte beachten Sie das das Logo die Maße 16 x 16 nicht überschreiten "
                                          "sollte!    "),
                           Image1, QRect(), 5000);
    // The event is passed on even after the tooltip was shown, so the label still receives its
    // mouse moves.
    return TForm_Std::eventFilter(o, e);
}

} // namespace qz::dbwart
