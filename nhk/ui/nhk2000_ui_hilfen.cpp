/*
 * Builds the controls that the NHK 2000 dialogs have in common and reads numbers from their
 * datasets. The controls are bound to a data source that the caller passes in, so the record
 * behind that source holds the values and the controls merely show and edit them. A reaction to
 * leaving a control is hooked in by an event filter, and Feldedit installs it ahead of the field
 * binding so that the handler finds the new value in the record. The widgets belong to the parent
 * given or to the layout's widget; the structs returned carry plain pointers to them.
 */
#include "nhk/ui/nhk2000_ui_hilfen.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "nhk/nhk2000_rechnung.h"
#include "platform/data/datasource.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/ui/databinding.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tcolumnliste.h"
#include "widgets/controls/ui/tqzibcomboedit.h"
#include "widgets/forms/ui/tform_std.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qz::nhk2000 {

namespace {

// Watches the focus of one control and calls the handler when the focus leaves. The control is
// also the QObject parent, so the watcher lives exactly as long as the control and the raw pointer
// m_control needs no check.
class Hilfen_Verlassen : public QObject
{
public:
    Hilfen_Verlassen(QWidget *control, std::function<void()> handler)
        : QObject(control)
        , m_control(control)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The window's class as it was when the control got the focus: a
        // window being destroyed has already lost its own class when its
        // children give up the focus, and its handlers must not run then.
        if (e->type() == QEvent::FocusIn)
            m_fensterKlasse = m_control->window()->metaObject();
        else if (e->type() == QEvent::FocusOut && m_handler
                 && (!m_fensterKlasse || m_control->window()->metaObject() == m_fensterKlasse))
            m_handler();
        // The event is observed and never consumed; returning true would keep the control from
        // handling its own focus change.
        return false;
    }

private:
    QWidget *m_control;
    const QMetaObject *m_fensterKlasse = nullptr;
    std::function<void()> m_handler;
};

} // namespace

// The order rule follows from Qt: of several event filters on one object the one installed last
// runs first. A binding made afterwards therefore gets the focus loss before this handler does.
void Beim_Verlassen(QWidget *control, std::function<void()> handler)
{
    new Hilfen_Verlassen(control, std::move(handler));
}

QLineEdit *Feldedit(QWidget *parent, qz::data::DataSource *quelle, const QString &feld, bool nurLesen,
                    std::function<void()> beimVerlassen)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("DBEdit_") + feld);
    edit->setReadOnly(nurLesen);
    // Has to stay ahead of bind() below; installed the other way round, the handler would run
    // first and still read the old field value.
    if (beimVerlassen)
        Beim_Verlassen(edit, std::move(beimVerlassen));
    qz::data::DataBinding::bind(edit, quelle, feld);
    return edit;
}

double Zahl(const qz::data::DataSet &ds, const QString &feld)
{
    // A closed or empty dataset has no current row to read, so this test comes before the field is
    // looked up. A column name the dataset does not know gives 0 as well, not an error.
    if (!ds.isActive() || ds.isEmpty())
        return 0.0;
    const qz::data::Field *f = ds.findField(feld);
    return f ? static_cast<double>(qz::feldlogik::Zahl(*f)) : 0.0;
}

// With no row the struct goes back with its defaults and gefunden is not set here. For BRI_WF and
// BRI_BGF just the presence is noted, because zahl() alone could not tell an empty field from a
// stored 0: both read as 0, while da() gives false for the first and true for the second.
Listenzeile Lese_Listenzeile(const qz::data::DataSet &ds)
{
    Listenzeile z;
    if (!ds.isActive() || ds.isEmpty())
        return z;
    const auto da = [&](const char *feld) {
        const qz::data::Field *f = ds.findField(QString::fromLatin1(feld));
        return f && !f->isNull();
    };
    const auto zahl = [&](const char *feld) { return Zahl(ds, QString::fromLatin1(feld)); };
    z.gefunden = true;
    z.WERT_2000 = zahl("WERT_2000");
    z.W_2000_WERTR = zahl("W_2000_WERTR");
    z.TARNH_BGF_FLAG = zahl("TARNH_BGF_FLAG") != 0;
    z.WERTR_BRI_FLAG = static_cast<int>(zahl("WERTR_BRI_FLAG"));
    z.BRI_WF_da = da("BRI_WF");
    z.BRI_BGF_da = da("BRI_BGF");
    z.MODIFIZIERUNG_ART = static_cast<int>(zahl("MODIFIZIERUNG_ART"));
    z.WFL = zahl("WFL");
    z.WERT_BRI = zahl("WERT_BRI");
    z.WERT_BRI_EM = zahl("WERT_BRI_EM");
    return z;
}

void Info(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Information, qz::DialogButton::Ok);
}

// Anything but Yes counts as a refusal, so callers can treat false as "stay where you are".
bool Frage(const QString &text, bool warnung)
{
    return qz::MessageDlg(text, warnung ? qz::MessageType::Warning : qz::MessageType::Information,
                          qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

void Memo_Info(QWidget *owner, const QString &caption, const QStringList &zeilen)
{
    QDialog fenster(owner);
    fenster.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&fenster);
    auto *memo = new QPlainTextEdit(&fenster);
    memo->setReadOnly(true);
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    memo->setPlainText(zeilen.join(QLatin1Char('\n')));
    layout->addWidget(memo);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, &fenster);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &fenster, &QDialog::accept);
    layout->addWidget(knoepfe);
    fenster.resize(460, 300);
    // Blocks until the window is closed, which is why the dialog can live on the stack; its child
    // widgets are destroyed together with it.
    fenster.exec();
}

TQZIBComboEdit *Auswahlfeld(QWidget *parent, qz::Datenbankdienst &datenbank, qz::data::DataSource *quelle,
                            const char *feld, int rechteId)
{
    auto *feldEdit = new TQZIBComboEdit(parent);
    feldEdit->SetDataSource(quelle);
    feldEdit->SetDataField(QString::fromLatin1(feld));
    feldEdit->SetIB_Database(&datenbank.Hauptdatenbank());
    feldEdit->DatafieldListe = QStringLiteral("BEZ");
    feldEdit->DatafieldSort = QStringLiteral("SORT_ORDER");
    feldEdit->QZIDErweiterteRechte = rechteId;
    return feldEdit;
}

// The layout must already sit on a widget, since parentWidget() supplies the parent of the
// navigator and the grid. Grid and FieldName of spalte are filled in before the column is handed
// to the form's column list.
Sonstige_Zeilen Sonstige_Raster(TForm_Std &form, QVBoxLayout *layout, qz::data::DataSource *zeilen, TColumn &spalte,
                                const QString &titel)
{
    QWidget *eltern = layout->parentWidget();
    auto *navigator = new qz::data::DBNavigator(eltern);
    navigator->setDataSource(zeilen);
    auto *grid = new qz::data::DBTableView(eltern);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataSource(zeilen);
    grid->setColumnLayout(
        {{QStringLiteral("BEZ"), 320, titel}, {QStringLiteral("FAKTOR"), 80, QStringLiteral("Faktor")}});
    grid->horizontalHeader()->setStretchLastSection(true);
    spalte.Grid = grid;
    spalte.FieldName = QStringLiteral("BEZ");
    form.Spaltenliste->Spalte_Hinzufuegen(&spalte, 499, false);
    form.Grid_Einhaengen(grid);
    layout->addWidget(navigator);
    layout->addWidget(grid, 1);
    return {navigator, grid};
}

// As with the grid variant, the layout needs its widget beforehand. Navigator, selection field and
// factor edit share one data source, so moving with the navigator changes the row that both fields
// show.
Sonstige_Einzelzeile Sonstige_Zeile(QVBoxLayout *layout, qz::Datenbankdienst &datenbank, qz::data::DataSource *zeilen,
                                    const QString &tabelle, const QString &titel)
{
    QWidget *eltern = layout->parentWidget();
    auto *navigator = new qz::data::DBNavigator(eltern);
    navigator->setDataSource(zeilen);
    layout->addWidget(navigator);
    auto *form = new QFormLayout;
    TQZIBComboEdit *bez = Auswahlfeld(eltern, datenbank, zeilen, "BEZ", 499);
    bez->setObjectName(QStringLiteral("ComboEdit_BEZ"));
    bez->SetIB_TableName(tabelle);
    QLineEdit *faktor = Feldedit(eltern, zeilen, QStringLiteral("FAKTOR"));
    form->addRow(titel, bez);
    form->addRow(QStringLiteral("Faktor"), faktor);
    layout->addLayout(form);
    return {navigator, bez, faktor};
}

void Auswahlliste_Fuellen(TColumn &spalte, qz::data::DataSet &katalog)
{
    // Emptied first so that a second filling replaces the entries instead of doubling them.
    spalte.PickList.clear();
    for (data::Walk walk(katalog); !katalog.eof(); katalog.next())
        spalte.PickList << katalog.fieldByName(QStringLiteral("BEZ")).asString();
}

} // namespace qz::nhk2000
