/*
 * Edits the headings and member lists of four areas in in-memory tables and copies them from and
 * to the settings object. Beim_Zeigen reads the professions, then fills heading and table of each
 * area; grid, navigator and member dialog work on that table through one data source. Speichern
 * brings an open editor's text into the table, posts the row and hands the lists over as text with
 * one line per member. Beim_Zeigen has to run before Speichern, since a page not yet filled would
 * store empty headings and lists.
 */
#include "shell/settings/ui/ts_gutachterausschuss.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/types.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "shell/settings/ui/tform_ini_gaa_zusammensetzung.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using T = TModulspezifische_Einstellungen;

namespace {

// Shared by the table fields and the cell editors, so typing stops at the length the field was
// defined with.
constexpr int kFeldlaenge = 255;
constexpr int kSpaltenbreite = 157;

// Pointers to the settings methods of one area, which let reading and writing run as one loop over
// the areas.
struct BereichZugang {
    QString (T::*ueberschrift)() const;
    void (T::*setzeUeberschrift)(const QString &);
    void (T::*setzeTitelName)(const QString &);
    void (T::*setzeListeBeruf)(const QString &);
    void (T::*mitglieder)(QStringList &, QStringList &) const;
};

// Entry i belongs to Bereiche[i], which is area i + 1, so the order must stay as it is: kZugang[2]
// reads and writes Bereich3.
const BereichZugang kZugang[TS_Gutachterausschuss::kBereiche] = {
    {&T::GetBereich1_Ueberschrift, &T::SetBereich1_Ueberschrift, &T::SetBereich1_TitelName, &T::SetBereich1_ListeBeruf,
     &T::Lese_Bereich1_Mitglieder},
    {&T::GetBereich2_Ueberschrift, &T::SetBereich2_Ueberschrift, &T::SetBereich2_TitelName, &T::SetBereich2_ListeBeruf,
     &T::Lese_Bereich2_Mitglieder},
    {&T::GetBereich3_Ueberschrift, &T::SetBereich3_Ueberschrift, &T::SetBereich3_TitelName, &T::SetBereich3_ListeBeruf,
     &T::Lese_Bereich3_Mitglieder},
    {&T::GetBereich4_Ueberschrift, &T::SetBereich4_Ueberschrift, &T::SetBereich4_TitelName, &T::SetBereich4_ListeBeruf,
     &T::Lese_Bereich4_Mitglieder},
};

// Cell editors of the member grids: the name as a line of at most 255
// characters, the profession as free text with the professions as a pick
// list.
class MitgliedEditor : public QStyledItemDelegate
{
public:
    MitgliedEditor(const QStringList &berufe, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_berufe(berufe)
    { }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!istBeruf(index)) {
            // The base class picks the editor by the cell's data type, so the limit is set if that
            // turns out to be a line edit.
            QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setMaxLength(kFeldlaenge);
            return w;
        }
        auto *cb = new QComboBox(parent);
        // Must come before the length limit, because lineEdit() returns null until the box is
        // editable.
        cb->setEditable(true);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->addItems(m_berufe);
        cb->lineEdit()->setMaxLength(kFeldlaenge);
        return cb;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // addItems has made the first profession current; setting the edit text replaces it. An
        // empty cell thus opens empty, and a profession missing from the list appears as stored.
        if (auto *cb = qobject_cast<QComboBox *>(editor))
            cb->setEditText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Takes the text in the line, whether picked or typed, not the selected index.
        if (auto *cb = qobject_cast<QComboBox *>(editor))
            model->setData(index, cb->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    static bool istBeruf(const QModelIndex &index)
    {
        // Goes by field name rather than column number, so the editors follow if the column order
        // changes. With a model of another type the cell gets the base class editor.
        const auto *m = qobject_cast<const qz::data::DataSetModel *>(index.model());
        return m && m->columnFieldName(index.column()).compare(QLatin1String("BERUF"), Qt::CaseInsensitive) == 0;
    }

    // Must stay a reference: the delegates are made in the page's constructor, before Lese_Berufe
    // has run, and createEditor has to see the entries loaded later.
    const QStringList &m_berufe;
};

// Ends each entry with CR LF, the last one too: A and B become "A\r\nB\r\n", an empty list an
// empty string. An empty entry still yields its own line.
QString alsZeilen(const QStringList &liste)
{
    QString text;
    for (const QString &z : liste)
        text += z + QStringLiteral("\r\n");
    return text;
}

} // namespace

TS_Gutachterausschuss::TS_Gutachterausschuss(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_Gutachterausschuss"), QStringLiteral("Gutachterausschuss"), 10433,
                         parent)
{
    auto *raster = new QGridLayout(this);
    for (int i = 0; i < kBereiche; ++i) {
        Bereich &b = Bereiche[static_cast<size_t>(i)];
        // i counts from 0 for the arrays and the layout, n from 1 for the object names and
        // Zusammensetzung.
        const int n = i + 1;
        auto *feld = new QWidget(this);
        auto *v = new QVBoxLayout(feld);
        v->setContentsMargins(0, 0, 0, 0);

        auto *kopf = new QHBoxLayout;
        kopf->addWidget(new QLabel(QStringLiteral("%1.").arg(n), feld));
        b.Edit_Ueberschrift = new QLineEdit(feld);
        b.Edit_Ueberschrift->setObjectName(QStringLiteral("Edit_Ueberschrift%1").arg(n));
        kopf->addWidget(b.Edit_Ueberschrift);
        b.sbGAA = new QToolButton(feld);
        b.sbGAA->setObjectName(QStringLiteral("sbGAA%1").arg(n));
        b.sbGAA->setText(QStringLiteral("..."));
        b.sbGAA->setToolTip(QStringLiteral("Zusammensetzung bearbeiten"));
        kopf->addWidget(b.sbGAA);
        v->addLayout(kopf);

        b.Tabelle = new qz::data::MemoryDataSet(this);
        b.Tabelle->setObjectName(QStringLiteral("Tabelle_Bereich%1").arg(n));
        b.Tabelle->addFieldDef(QStringLiteral("NAME"), qz::data::FieldType::String, kFeldlaenge);
        b.Tabelle->addFieldDef(QStringLiteral("BERUF"), qz::data::FieldType::String, kFeldlaenge);
        b.Tabelle->open();
        b.Quelle = new qz::data::DataSource(b.Tabelle, this);

        b.Grid = new qz::data::DBTableView(feld);
        b.Grid->setObjectName(QStringLiteral("DBGrid_Bereich%1").arg(n));
        b.Grid->setDataSource(b.Quelle);
        b.Grid->setColumnLayout({{QStringLiteral("NAME"), kSpaltenbreite, QStringLiteral("Titel/Name")},
                                 {QStringLiteral("BERUF"), kSpaltenbreite, QStringLiteral("Beruf")}});
        b.Grid->setItemDelegate(new MitgliedEditor(m_berufe, b.Grid));
        b.Grid->verticalHeader()->setVisible(true);
        b.Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        b.Grid->setTabKeyNavigation(true);
        b.Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
        b.Grid->installEventFilter(this);
        v->addWidget(b.Grid, 1);

        b.Navigator = new qz::data::DBNavigator(feld);
        b.Navigator->setObjectName(QStringLiteral("DBNavigator%1").arg(n));
        b.Navigator->setDataSource(b.Quelle);
        b.Navigator->setFixedHeight(25);
        b.Navigator->confirmDelete = [this] { return Loeschen_Bestaetigt(); };
        b.Navigator->onError = [](QWidget *, const QString &meldung) {
            qz::MessageDlg(meldung, qz::MessageType::Error, qz::DialogButton::Ok);
        };
        v->addWidget(b.Navigator);

        connect(b.sbGAA, &QToolButton::clicked, this, [this, n] { Zusammensetzung(n); });
        // Two areas per row: area 3 has i = 2 and lands in row 1, column 0.
        raster->addWidget(feld, i / 2, i % 2);
    }

    // Leaving a member grid posts its pending row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt, QWidget *neu) {
        // An open cell editor is a descendant of its grid, so moving between the two does not
        // count as leaving. neu is null when the application loses the focus, and that does count.
        for (Bereich &b : Bereiche)
            if (alt && (alt == b.Grid || b.Grid->isAncestorOf(alt))
                && !(neu && (neu == b.Grid || b.Grid->isAncestorOf(neu))))
                Uebernehmen(b);
    });
}

bool TS_Gutachterausschuss::Loeschen_Bestaetigt() const
{
    return qz::MessageDlg(QStringLiteral("Datensatz löschen?"), qz::MessageType::Confirmation,
                          qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

bool TS_Gutachterausschuss::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Ctrl+Del in a member grid deletes the row after the question.
    if (ereignis->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        if (taste->key() == Qt::Key_Delete && taste->modifiers() == Qt::ControlModifier)
            for (Bereich &b : Bereiche)
                if (objekt == b.Grid) {
                    // Goes through the navigator so that its button and the key share one question
                    // and one error message.
                    b.Navigator->click(qz::data::DBNavigator::Delete);
                    return true;
                }
    }
    return TEinstellungsseite::eventFilter(objekt, ereignis);
}

void TS_Gutachterausschuss::Uebernehmen(Bereich &b)
{
    // Runs from the focus handler and before the member dialog, where an exception would escape
    // into Qt's event handling; it ends here as a message.
    try {
        Post_DataSet(*b.Tabelle);
    } catch (const std::exception &e) {
        qz::MessageDlg(QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
    }
}

void TS_Gutachterausschuss::Beim_Zeigen()
{
    // Each show reads again, so with a settings object present, grid edits not yet saved give way
    // to the stored values.
    Lese_Berufe();
    Lese_Gutachterausschuss();
}

void TS_Gutachterausschuss::Lese_Berufe()
{
    // Without the list the column takes free text only.
    m_berufe.clear();
    if (!Kontext.DM || !Kontext.DM->IBDatabase_Quendra)
        return;
    try {
        Fill_Liste_aus_Tabelle(*Kontext.DM->IBDatabase_Quendra, QStringLiteral("N_INI_GAA_BERUF"), m_berufe);
    } catch (const std::exception &e) {
        qWarning() << "N_INI_GAA_BERUF:" << e.what();
        // The failure may come after some entries were added; a partial list is not offered.
        m_berufe.clear();
    }
}

void TS_Gutachterausschuss::Lese_Gutachterausschuss()
{
    const T *m = Kontext.Modul;
    if (!m)
        return;
    for (int i = 0; i < kBereiche; ++i) {
        Bereich &b = Bereiche[static_cast<size_t>(i)];
        const BereichZugang &z = kZugang[i];
        b.Edit_Ueberschrift->setText((m->*z.ueberschrift)());
        QStringList namen, berufe;
        (m->*z.mitglieder)(namen, berufe);
        // The loop below only appends, so the table is closed and reopened before it.
        b.Tabelle->close();
        b.Tabelle->open();
        // Row k pairs entry k of both lists, and the loop ends with the shorter one: three names
        // and two professions give two rows.
        while (!namen.isEmpty() && !berufe.isEmpty()) {
            b.Tabelle->append();
            b.Tabelle->fieldByName(QStringLiteral("NAME")).setAsString(namen.takeFirst());
            b.Tabelle->fieldByName(QStringLiteral("BERUF")).setAsString(berufe.takeFirst());
            b.Tabelle->post();
        }
        b.Tabelle->first();
    }
}

// Moving the focus from an open editor to its grid makes the delegate commit the text. The focus
// stays within the grid, so the focus handler does not post the row; Schreibe_Gutachterausschuss
// does.
void TS_Gutachterausschuss::Speichern()
{
    // An open cell editor hands its text to the table first.
    if (QWidget *fokus = QApplication::focusWidget())
        for (Bereich &b : Bereiche)
            if (b.Grid->isAncestorOf(fokus))
                b.Grid->setFocus();
    Schreibe_Gutachterausschuss();
}

void TS_Gutachterausschuss::Schreibe_Gutachterausschuss()
{
    T *m = Kontext.Modul;
    if (!m)
        return;
    for (int i = 0; i < kBereiche; ++i) {
        Bereich &b = Bereiche[static_cast<size_t>(i)];
        const BereichZugang &z = kZugang[i];
        // Posted without the catch of Uebernehmen: an exception goes on to the caller before this
        // area's settings are touched.
        Post_DataSet(*b.Tabelle);
        QStringList namen, berufe;
        for (qz::data::Walk walk(*b.Tabelle); !b.Tabelle->eof(); b.Tabelle->next()) {
            const QString name = b.Tabelle->fieldByName(QStringLiteral("NAME")).asString();
            const QString beruf = b.Tabelle->fieldByName(QStringLiteral("BERUF")).asString();
            // a row left empty is no member
            if (!name.trimmed().isEmpty() || !beruf.trimmed().isEmpty()) {
                // Both lists grow together and keep the text untrimmed. A row with a profession
                // but no name adds an empty name, so line k of both texts stays the same member.
                namen << name;
                berufe << beruf;
            }
        }
        b.Tabelle->first();
        (m->*z.setzeTitelName)(alsZeilen(namen));
        (m->*z.setzeListeBeruf)(alsZeilen(berufe));
        (m->*z.setzeUeberschrift)(b.Edit_Ueberschrift->text());
    }
}

void TS_Gutachterausschuss::Zusammensetzung(int bereich)
{
    if (bereich < 1 || bereich > kBereiche)
        return;
    Bereich &b = Bereiche[static_cast<size_t>(bereich - 1)];
    // The dialog works on the same table as the grid, so the pending row is posted first. Its
    // changes reach the settings with the next Speichern.
    Uebernehmen(b);
    auto *dialog = new TForm_INI_Gaa_Zusammensetzung(Kontext.DM ? Kontext.DM->IBDatabase_Quendra : nullptr, this);
    dialog->Setze_Datenquelle(b.Quelle);
    dialog->setWindowTitle(b.Edit_Ueberschrift->text());
    qz::einstellungen::Modal_Ausfuehren(*dialog);
    // The page is the dialog's parent, so without this each click would leave a dialog behind
    // until the page goes.
    delete dialog;
}

TEinstellungsseite *Erzeuge_TS_Gutachterausschuss(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Gutachterausschuss(k, parent);
}
