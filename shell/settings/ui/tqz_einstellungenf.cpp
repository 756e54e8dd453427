/*
 * Runs the settings dialog: it creates the pages from a table, drops those not to be shown, and
 * leads the rest through their steps. Showing calls Beim_Zeigen, the first activation calls Laden,
 * and a page change calls Aktiviert. OK asks the pages through Pruefen, then calls Speichern and,
 * after a question, writes the settings objects; a failure on the way restores the settings files
 * and secrets taken beforehand. An event filter on the controls makes Enter move to the next field
 * and colours the field that has the focus.
 */
#include "shell/settings/ui/tqz_einstellungenf.h"

#include "core/dialogs.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "platform/data/ui/editcommit.h"
#include "platform/registry/registry.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/tform_std.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

namespace {

// Dynamic property in which a focused field keeps its former palette.
const char *const kFokuspalette = "QZ_Fokuspalette";

// The widget or its nearest parent in the same window of the kind.
template <class Art>
Art *in_art(QWidget *w)
{
    // The window itself is still tested before the walk stops, and a null widget gives null.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *a = qobject_cast<Art *>(p))
            return a;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// Eingabe fields are coloured through their text area, Auswahl fields through their background,
// and Keine is left alone.
enum class Fokusart { Keine, Eingabe, Auswahl };

Fokusart fokusart(QWidget *w)
{
    // The opt-out property comes first, so it also wins for a kind of control that would otherwise
    // be coloured.
    if (w->property(TQZ_EinstellungenF::kOhneFokusfarbe).toBool())
        return Fokusart::Keine;
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return Fokusart::Auswahl;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
        || qobject_cast<QListView *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
        || qobject_cast<QTableView *>(w))
        return Fokusart::Eingabe;
    return Fokusart::Keine;
}

// Switching windows or opening a popup does not count as leaving the field, so its colour stays.
// The event must be a focus event, as the cast is unchecked.
bool echter_fokuswechsel(QEvent *e)
{
    const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

// The user's settings files (the settings tree and the secrets kept beside
// it in the same folder) as they were before OK wrote anything, so that a
// save that fails half-way leaves nothing of it behind.
class Einstellungsdateien
{
public:
    Einstellungsdateien()
        : m_ordner(QFileInfo(qz::Registry::fileFor(qz::RegistryRoot::CurrentUser)).absolutePath())
    {
        for (const QFileInfo &f : dateien()) {
            QFile datei(f.absoluteFilePath());
            if (datei.open(QIODevice::ReadOnly))
                m_stand.append({f.absoluteFilePath(), datei.readAll(), datei.permissions()});
        }
    }

    // Puts every file back as it was; files made since are removed.
    void Wiederherstellen() const
    {
        // The folder is listed afresh here, so files created since the snapshot turn up and can be
        // told from the recorded ones.
        for (const QFileInfo &f : dateien()) {
            bool alt = false;
            for (const Stand &st : m_stand)
                alt = alt || st.pfad == f.absoluteFilePath();
            if (!alt)
                QFile::remove(f.absoluteFilePath());
        }
        for (const Stand &st : m_stand) {
            QFile datei(st.pfad);
            if (datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                datei.write(st.inhalt);
                datei.close();
                // The rights come last, once the old content has been written and the file closed.
                datei.setPermissions(st.rechte);
            }
        }
    }

private:
    struct Stand {
        QString pfad;
        QByteArray inhalt;
        QFile::Permissions rechte;
    };

    QFileInfoList dateien() const
    {
        // Just the ini files of that one folder are covered; hidden ones are included.
        return QDir(m_ordner).entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden);
    }

    QString m_ordner;
    QList<Stand> m_stand;
};

} // namespace

TQZ_EinstellungenF::TQZ_EinstellungenF(QWidget *owner, TEinstellungskontext &kontext)
    : TQZ_EinstellungenF(owner, kontext, Seitentabelle())
{ }

TQZ_EinstellungenF::TQZ_EinstellungenF(QWidget *owner, TEinstellungskontext &kontext, const QList<Seitenzeile> &tabelle)
    : QDialog(owner)
    , Kontext(kontext)
    , PageControl(new QTabWidget(this))
    , Bt_OK(new TQZBitBtn(this))
    , Bt_Abbrechen(new TQZBitBtn(this))
    , Bt_Hilfe(new TQZBitBtn(this))
{
    setObjectName(QStringLiteral("QZ_EinstellungenF"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setProperty("HelpContext", kHilfekontext);

    Bt_OK->SetKind(bkOK);
    // not a modal result of its own: OK closes only when everything was stored
    Bt_OK->SetModalResult(qz::ModalResult::None);
    Bt_OK->setText(QStringLiteral("&OK"));
    Bt_OK->setToolTip(QStringLiteral(" Einstellungen speichern "));
    Bt_Abbrechen->SetKind(bkCancel);
    Bt_Abbrechen->setText(QStringLiteral("&Abbrechen"));
    Bt_Abbrechen->setToolTip(QStringLiteral(" Einstellungen nicht speichern "));
    Bt_Hilfe->SetKind(bkHelp);
    Bt_Hilfe->setText(QStringLiteral("&Hilfe"));
    Bt_Hilfe->setToolTip(QStringLiteral(" Bedienhinweise anzeigen "));
    for (TQZBitBtn *b : {Bt_OK, Bt_Abbrechen, Bt_Hilfe}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->addWidget(PageControl, 1);
    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    fuss->addWidget(Bt_OK);
    fuss->addWidget(Bt_Abbrechen);
    fuss->addWidget(Bt_Hilfe);
    layout->addLayout(fuss);

    connect(Bt_OK, &QPushButton::clicked, this, [this] { Bt_OKClick(); });
    connect(Bt_Hilfe, &QPushButton::clicked, this, &TQZ_EinstellungenF::Bt_HilfeClick);

    // The pages must exist before the size is fixed, because the size hint depends on them.
    Seiten_Erzeugen(tabelle);
    // the designed size, or larger where the widest page needs it
    setFixedSize(sizeHint().expandedTo(QSize(810, 569)));
    // Tab changes before the first activation are ignored, since the pages are not loaded yet;
    // FormActivate makes up for it with one call of its own.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (m_aktiviert)
            PageControlChange();
    });
}

TQZ_EinstellungenF::~TQZ_EinstellungenF() = default;

// Searches the standard table, even for a dialog that was built from another one, and gives null
// for an unknown name.
const TQZ_EinstellungenF::Seitenzeile *TQZ_EinstellungenF::Zeile(const QString &name)
{
    for (const Seitenzeile &z : Seitentabelle())
        if (z.Name == name)
            return &z;
    return nullptr;
}

// Works in three passes: create the pages and decide on each, let pages give way to others, then
// add the tabs in table order. The decision needs the created page because Sichtbar is asked of
// the object.
void TQZ_EinstellungenF::Seiten_Erzeugen(const QList<Seitenzeile> &tabelle)
{
    struct Erzeugt {
        const Seitenzeile *zeile;
        TEinstellungsseite *seite;
        bool zeigen;
    };
    QList<Erzeugt> alle;
    for (const Seitenzeile &z : tabelle) {
        if (!z.Erzeuge)
            continue;
        TEinstellungsseite *seite = z.Erzeuge(Kontext, PageControl);
        if (!seite)
            continue;
        seite->setObjectName(z.Name);
        seite->setProperty("HelpContext", z.Hilfekontext);
        bool zeigen = seite->Sichtbar();
        // With switches in the table row, one of them on the command line is enough; without any,
        // Sichtbar alone decides.
        if (zeigen && !z.Schalter.isEmpty()) {
            zeigen = false;
            for (const QString &s : z.Schalter)
                zeigen = zeigen || Kontext.Hat_Schalter(s);
        }
        alle << Erzeugt {&z, seite, zeigen};
    }
    // a page gives way to another one that is shown
    for (Erzeugt &e : alle) {
        if (!e.zeigen || e.zeile->Verdraengt_von.isEmpty())
            continue;
        // The current state of the other page counts, so one that has already given way earlier in
        // this loop no longer displaces anything.
        for (const Erzeugt &andere : alle)
            if (andere.zeigen && andere.zeile->Name == e.zeile->Verdraengt_von)
                e.zeigen = false;
    }
    for (const Erzeugt &e : alle) {
        // A dropped page is deleted and never enters m_seiten, which keeps it out of loading,
        // checking and saving.
        if (!e.zeigen) {
            delete e.seite;
            continue;
        }
        PageControl->addTab(e.seite, e.zeile->Caption);
        m_seiten << e.seite;
        if (!e.zeile->Aktion.isEmpty())
            m_nachAktion.insert(e.zeile->Aktion, e.seite);
    }
}

bool TQZ_EinstellungenF::Setze_Seite_fuer_Aktion(const QString &aktion)
{
    // An action that is unknown, or whose page was dropped, gives null here; the dialog then opens
    // on its first tab and the caller gets false.
    TEinstellungsseite *seite = m_nachAktion.value(aktion);
    if (!seite) {
        if (PageControl->count() > 0)
            PageControl->setCurrentIndex(0);
        return false;
    }
    PageControl->setCurrentWidget(seite);
    return true;
}

TEinstellungsseite *TQZ_EinstellungenF::Aktive_Seite() const
{
    // Null when there is no tab at all; callers have to allow for that.
    return qobject_cast<TEinstellungsseite *>(PageControl->currentWidget());
}

TEinstellungsseite *TQZ_EinstellungenF::Seite(const QString &name) const
{
    for (TEinstellungsseite *s : m_seiten)
        if (s->objectName() == name)
            return s;
    return nullptr;
}

QString TQZ_EinstellungenF::Speicherfrage()
{
    // The direct values are stored when OK is pressed, whatever the answer;
    // the question names them instead of claiming that every change is lost.
    return QStringLiteral(
        "Sie haben die Programmeinstellungen geändert.\r\n"
        "Sollen diese jetzt in der Einstellungsdatei gespeichert werden?\r\n"
        "Wenn nicht, gehen die übrigen geänderten Einstellungen verloren. Bereits gespeichert sind die Ordner für "
        "Datenbank, Individualtabellen, Datenanalyse und Prüfprotokolle, die Art der Grafikanbindung mit den "
        "Werten der GIS-Anbindungen (außer der XML-IP-Schnittstelle und dem WebGIS) sowie die Einstellungen zu "
        "Erfassung, Gutachterausschuss, Zugangsparametern und Selektion.\r\n"
        "Änderungen an den Einstellungen für die Grafikanbindung werden erst \r\n"
        "nach einen Neustart von Tarnholt-Quendra aktiviert.");
}

// The page is chosen before the dialog is shown, so its Aktiviert runs later, at the first
// activation. The result is the code given to done.
int TQZ_EinstellungenF::Zeigen(QWidget *owner, TEinstellungskontext &kontext, const QString &aktion)
{
    TQZ_EinstellungenF dialog(owner, kontext);
    dialog.Setze_Seite_fuer_Aktion(aktion);
    return dialog.exec();
}

void TQZ_EinstellungenF::Hinweisfarben_Setzen(QWidget *hinweis, const TStandardeinstellungen &standard)
{
    QPalette p = hinweis->palette();
    p.setColor(QPalette::Window, qz::toQColor(standard.HG_Hinweisfarbe));
    p.setColor(QPalette::WindowText, qz::toQColor(standard.VG_Hinweisfarbe));
    // Without this the label would not paint the Window colour set above.
    hinweis->setAutoFillBackground(true);
    hinweis->setPalette(p);
}

// --- show and activation ---------------------------------------------------------------------

void TQZ_EinstellungenF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Later show events, for instance after the dialog was hidden, must not fill the pages again.
    if (m_gezeigt)
        return;
    FormShow();
    // the activation follows once the dialog has appeared; platforms that
    // report no activation get it from the event loop
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

bool TQZ_EinstellungenF::event(QEvent *e)
{
    const bool ergebnis = QDialog::event(e);
    // An activation that arrives before the first show is ignored. This path and the timer in
    // showEvent may both reach FormActivate; the second call does nothing.
    if (e->type() == QEvent::WindowActivate && m_gezeigt)
        FormActivate();
    return ergebnis;
}

void TQZ_EinstellungenF::FormShow()
{
    if (m_gezeigt)
        return;
    // Set before the pages run, so that a nested call while they are being filled returns at once.
    m_gezeigt = true;
    Fuelle_Werte();
    for (int i = 0; i < m_seiten.size(); ++i) {
        // Asked after Fuelle_Werte, because a page knows its wanted tab text once Beim_Zeigen has
        // run.
        const QString text = m_seiten[i]->Reitertext();
        if (!text.isEmpty())
            PageControl->setTabText(PageControl->indexOf(m_seiten[i]), text);
    }
    Filter_Einhaengen();
}

void TQZ_EinstellungenF::Fuelle_Werte()
{
    for (TEinstellungsseite *s : m_seiten)
        s->Beim_Zeigen();
}

void TQZ_EinstellungenF::FormActivate()
{
    if (!m_gezeigt)
        FormShow();
    if (m_aktiviert)
        return;
    // Raised before loading, so an activation event caused by a page's Laden, such as after a
    // message box, does not load a second time.
    m_aktiviert = true;
    for (TEinstellungsseite *s : m_seiten)
        s->Laden();
    Filter_Einhaengen(); // controls the pages made while loading
    // The page that is already in front gets its Aktiviert here, as no tab change will announce
    // it.
    PageControlChange();
}

void TQZ_EinstellungenF::PageControlChange()
{
    // a cell left open on the page before is taken over
    qz::data::Offene_Eingaben_Uebernehmen(PageControl);
    if (TEinstellungsseite *s = Aktive_Seite())
        s->Aktiviert();
}

// --- OK, cancel, help ----------------------------------------------------------------------------

bool TQZ_EinstellungenF::Bt_OKClick()
{
    // Open cell inputs are taken over first, so that Pruefen and Speichern see what was typed
    // last.
    qz::data::Offene_Eingaben_Uebernehmen(this);
    if (!m_aktiviert)
        FormActivate(); // never store what was not loaded
    // every page agrees before anything is written
    for (TEinstellungsseite *s : m_seiten) {
        // The first page that refuses ends the check, so one message appears at a time.
        QString meldung;
        QWidget *feld = nullptr;
        if (s->Pruefen(meldung, feld))
            continue;
        // The refusing page is brought to the front first, since its field cannot take the focus
        // on a hidden tab. The focus is set after the message has closed.
        PageControl->setCurrentWidget(s);
        if (!meldung.isEmpty())
            qz::MessageDlg(meldung, qz::MessageType::Warning, qz::DialogButton::Ok);
        if (feld)
            feld->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // all or nothing: a write that fails takes back what was written before it
    const Einstellungsdateien vorher;
    // The secrets are copied before the first Speichern as well; without a Modul the list is
    // empty.
    const std::vector<TModulspezifische_Einstellungen::Geheimnis> geheimVorher =
        Kontext.Modul ? Kontext.Modul->Geheimnisse() : std::vector<TModulspezifische_Einstellungen::Geheimnis> {};
    try {
        // This step runs before the question, so what the pages store directly is kept whatever
        // the answer.
        for (TEinstellungsseite *s : m_seiten)
            s->Speichern();
        const qz::ModalResult antwort =
            qz::MessageDlg(Speicherfrage(), qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::No);
        // With No the two settings objects are not written, yet the dialog still closes with Ok
        // below.
        if (antwort == qz::ModalResult::Yes) {
            if (Kontext.Standard)
                Kontext.Standard->Schreibe_Registry();
            if (Kontext.Modul)
                Kontext.Modul->Schreibe_Registry();
        }
    } catch (const std::exception &fehler) {
        // The secrets go back before the files, so that anything this step writes to them is
        // replaced by the saved content. An error here is swallowed so that the files are still
        // restored.
        if (Kontext.Modul) {
            try {
                Kontext.Modul->Geheimnisse_Zuruecksetzen(geheimVorher);
            } catch (const std::exception &) {
                // the files below are put back all the same
            }
        }
        vorher.Wiederherstellen();
        qz::MessageDlg(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n%1\r\n"
                                      "Es wurde nichts gespeichert; die Eingaben sind noch im Dialog.")
                           .arg(QString::fromUtf8(fehler.what())),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        // The dialog stays open, and the user can correct the cause and press OK again.
        return false;
    }
    done(static_cast<int>(qz::ModalResult::Ok));
    return true;
}

void TQZ_EinstellungenF::Bt_AbbrechenClick()
{
    // No page step runs on this way out, so neither Pruefen nor Speichern is called.
    done(static_cast<int>(qz::ModalResult::Cancel));
}

void TQZ_EinstellungenF::Bt_HilfeClick()
{
    Starte_Hilfe(Aktive_Seite());
}

void TQZ_EinstellungenF::Starte_Hilfe(QWidget *control)
{
    // The help context is taken from the control, then the dialog, then the parent window; 0 means
    // none and moves on to the next. A page with 0 therefore opens the dialog's own topic.
    int kontext = control ? control->property("HelpContext").toInt() : 0;
    if (kontext == 0)
        kontext = property("HelpContext").toInt();
    if (kontext == 0 && parentWidget())
        kontext = parentWidget()->property("HelpContext").toInt();
    const TForm_Std::Basisdienste &dienste = TForm_Std::Dienste();
    // The file name is appended directly, so Programmpfad has to end with a separator; the
    // fallback adds one itself.
    const QString pfad = dienste.Programmpfad.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                                        : dienste.Programmpfad;
    TForm_Std::Hilfedatei_Oeffnen(pfad + QStringLiteral("Quendra_Bedienhinweise.chm"), kontext);
}

// --- behaviour shared by all pages -------------------------------------------------------------

void TQZ_EinstellungenF::Filter_Einhaengen()
{
    // Runs at show and again after loading. Qt keeps a filter object once per widget, so controls
    // already covered are not filtered twice. Children that are windows of their own are left out.
    const QList<QWidget *> alle = findChildren<QWidget *>();
    for (QWidget *w : alle)
        if (w->window() == this)
            w->installEventFilter(this);
}

bool TQZ_EinstellungenF::Enter_Bleibt(QWidget *w) const
{
    // The parents are searched too, because the focus may sit in a cell editor inside a table.
    return in_art<QPlainTextEdit>(w) || in_art<QTextEdit>(w) || in_art<QTableView>(w);
}

void TQZ_EinstellungenF::keyPressEvent(QKeyEvent *e)
{
    // Catches an Enter that the event filter let through and the field did not use. It is accepted
    // in either case, so QDialog never sees it and cannot click a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // never the default button: Enter only moves on
        QWidget *w = QApplication::focusWidget();
        if (!w || !Enter_Bleibt(w))
            focusNextChild();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TQZ_EinstellungenF::eventFilter(QObject *watched, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this)
        return QDialog::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // An unhandled key travels up to the parents, which carry this filter too; the focus test
        // makes just the focused widget react, so one Enter moves one field.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && w == QApplication::focusWidget()
            && !Enter_Bleibt(w)) {
            focusNextChild();
            return true;
        }
        break;
    }
    // Focus events are only observed: they go on to the widget, which still handles them itself.
    case QEvent::FocusIn:
        if (echter_fokuswechsel(e))
            Feld_Betreten(w);
        break;
    case QEvent::FocusOut:
        if (echter_fokuswechsel(e))
            Feld_Verlassen(w);
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, e);
}

void TQZ_EinstellungenF::Feld_Betreten(QWidget *w)
{
    const Fokusart art = fokusart(w);
    if (art == Fokusart::Keine)
        return;
    // the colours it had before, given back when it is left
    if (!w->property(kFokuspalette).isValid())
        w->setProperty(kFokuspalette, QVariant::fromValue(w->palette()));
    // Without settings in the context the program-wide ones supply the colours.
    const TStandardeinstellungen &standard = Kontext.Standard ? *Kontext.Standard : TForm_Std::Standardeinstellungen();
    QPalette p = w->palette();
    const QColor hintergrund = qz::toQColor(standard.HG_Editfarbe);
    if (art == Fokusart::Auswahl) {
        p.setColor(QPalette::Window, hintergrund);
        p.setColor(QPalette::Button, hintergrund);
        // Check boxes and radio buttons do not fill their background by default, so the Window
        // colour would not show.
        w->setAutoFillBackground(true);
    } else {
        const QColor schrift = qz::toQColor(standard.VG_Editfarbe);
        p.setColor(QPalette::Base, hintergrund);
        p.setColor(QPalette::Text, schrift);
        p.setColor(QPalette::Button, hintergrund);
        p.setColor(QPalette::ButtonText, schrift);
    }
    w->setPalette(p);
    // Multi-line fields jump back to their first line here, and again when they are left.
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->verticalScrollBar()->setValue(0);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->verticalScrollBar()->setValue(0);
}

void TQZ_EinstellungenF::Feld_Verlassen(QWidget *w)
{
    const QVariant vorher = w->property(kFokuspalette);
    // A field that was never coloured has no saved palette and is left as it is.
    if (!vorher.isValid())
        return;
    // An invalid value removes the property, so the next entry saves the palette the field has
    // then.
    w->setProperty(kFokuspalette, QVariant());
    w->setPalette(vorher.value<QPalette>());
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->verticalScrollBar()->setValue(0);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->verticalScrollBar()->setValue(0);
}
