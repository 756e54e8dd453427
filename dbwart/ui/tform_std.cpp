/*
 * Gives the tool's windows their shared handling of keys, help calls, mouse wheel and first
 * showing. A key press is tested for F1, then offered to the free function Enter_Weiter, and
 * reaches QDialog when neither took it. F1 starts at the focused control, looks up a context
 * number through its parents and ends in Hilfe_Oeffnen. The wheel filter is shared by the whole
 * application, while the help counter and the size flag belong to one form.
 */
#include "dbwart/ui/tform_std.h"

#include "core/dialogs.h"
#include "core/ui/bildschirmanpassung.h"
#include "core/ui/qz_allgemein.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace qz::dbwart {

namespace {

// The mouse wheel over the tool's lookup lists, for the whole application.
class Mausradhaken final : public QObject
{
public:
    bool eventFilter(QObject *empfaenger, QEvent *e) override
    {
        // The second rule is asked only when the first did not take the event.
        return Mausrad_Als_Pfeiltaste(empfaenger, e, {"TQZ_DBLookupComboBox", "TDBLookupComboBox", "TQZIBComboEdit"})
               || Mausrad_Nur_Mit_Fokus(empfaenger, e);
    }
};

} // namespace

void Mausrad_Einrichten()
{
    // The application owns the filter. The QPointer turns null when that application object is
    // destroyed, so a later one gets a filter of its own.
    static QPointer<Mausradhaken> haken;
    if (haken || !QCoreApplication::instance())
        return;
    haken = new Mausradhaken;
    haken->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(haken);
}

TForm_Std::TForm_Std(QWidget *owner)
    : QDialog(owner)
{
    Mausrad_Einrichten();
    Erweiterte_Rechte_Initialisieren();
}

TForm_Std::~TForm_Std()
{
    Erweiterte_Rechte_Freigeben();
}

QString TForm_Std::Hilfedatei()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DBWart_Bedienhinweise.chm");
}

int TForm_Std::Hilfekontext(const QObject *sender)
{
    // A missing property converts to 0, so the search climbs on to the parent; a null sender gives
    // 0 at once.
    for (const QObject *o = sender; o; o = o->parent()) {
        const int kontext = o->property("HelpContext").toInt();
        if (kontext != 0)
            return kontext;
    }
    return 0;
}

void TForm_Std::Hilfe_Oeffnen(int kontext)
{
    Q_UNUSED(kontext)
    const QString datei = Hilfedatei();
    if (!QFileInfo::exists(datei)) {
        ShowMessage(QStringLiteral("Die Hilfedatei \"%1\" ist nicht vorhanden.").arg(datei));
        return;
    }
    Zeige_Dokument(datei);
}

void TForm_Std::Starte_Hilfe(QObject *sender)
{
    if (Hilfe_Aufrufe > 0)
        return;
    ++Hilfe_Aufrufe;
    Hilfe_Oeffnen(Hilfekontext(sender));
    --Hilfe_Aufrufe;
}

void TForm_Std::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        Starte_Hilfe(focusWidget());
        return;
    }
    if (Enter_Weiter(this, e))
        return;
    QDialog::keyPressEvent(e);
}

void TForm_Std::showEvent(QShowEvent *e)
{
    // A show event comes again after each hide; the flag keeps a later one from undoing a size the
    // user has set.
    if (!m_angepasst) {
        m_angepasst = true;
        Fenster_An_Bildschirm_Anpassen(this);
    }
    QDialog::showEvent(e);
}

bool Enter_Weiter(QWidget *fenster, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    QWidget *fokus = fenster->focusWidget();
    const bool zurueck = e->modifiers() & Qt::ShiftModifier;
    if (qobject_cast<QPlainTextEdit *>(fokus) || qobject_cast<QTextEdit *>(fokus))
        return false;
    if (auto *tabelle = qobject_cast<QAbstractItemView *>(fokus)) {
        const QModelIndex i = tabelle->currentIndex();
        const int spalten = tabelle->model() ? tabelle->model()->columnCount() : 0;
        if (i.isValid() && spalten > 0) {
            // Adding spalten - 1 steps back without going negative: with 4 columns, Shift+Enter in
            // column 0 gives (0 + 3) % 4 = 3, and Enter in column 3 gives 0.
            const int spalte = (i.column() + (zurueck ? spalten - 1 : 1)) % spalten;
            tabelle->setCurrentIndex(i.sibling(i.row(), spalte));
        }
        // Taken even without a current cell, so Enter in a table does not reach the default
        // button.
        return true;
    }
    if (qobject_cast<QAbstractButton *>(fokus))
        return false;
    if (fokus) {
        // sendEvent returns after the Tab was handled, so the focusWidget() call below already
        // sees the new field.
        QKeyEvent tab(QEvent::KeyPress, zurueck ? Qt::Key_Backtab : Qt::Key_Tab,
                      zurueck ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(fokus, &tab);
    }
    // from the last field onto the buttons: Enter confirms the dialog
    if (!zurueck && qobject_cast<QAbstractButton *>(fenster->focusWidget())) {
        const auto knoepfe = fenster->findChildren<QPushButton *>();
        for (QPushButton *b : knoepfe)
            if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                b->click();
                break;
            }
    }
    return true;
}

} // namespace qz::dbwart
