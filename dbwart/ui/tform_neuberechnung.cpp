/*
 * Edits five on/off defaults kept in one settings group. Each check box carries its settings key
 * as the dynamic property "kuerzel", which loading and saving both use, so neither needs a mapping
 * of its own.
 */
#include "dbwart/ui/tform_neuberechnung.h"

#include "core/tdbeinstellungen.h"
#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

const QString kGruppe = QStringLiteral("NEUBERECHNUNG");

// Settings key, object name and label of one check box.
struct Haken {
    const char *kuerzel, *name, *text;
};
const Haken kHaken[] = {
    {"ASSISTENT_AKTIV", "CB_Aktivieren", "Assistenten-Berechnung aktivieren"},
    {"GND", "CB_GND", "Gesamtnutzungsdauer"},
    {"NHK", "CB_NHK", "BPI und NHK-Wert"},
    {"BWK", "CB_BWK", "Bewirtschaftungskosten"},
    {"FBJ", "CB_FBJ", "Fiktives Baujahr bei RND-Neuberechnung"},
};

} // namespace

TForm_Neuberechnung::TForm_Neuberechnung(fb::Database &db, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_db(db)
{
    setObjectName(QStringLiteral("Form_Neuberechnung"));
    setWindowTitle(QStringLiteral("Vertrag neu berechnen"));
    // Runs parallel to kHaken: entry i here gets key, name and label i there. A new option must be
    // added to both at the same position, and to the count of 5 and the lists below.
    QCheckBox **ziele[] = {&CB_Aktivieren, &CB_GND, &CB_NHK, &CB_BWK, &CB_FBJ};
    for (int i = 0; i < 5; ++i) {
        *ziele[i] = new QCheckBox(QString::fromUtf8(kHaken[i].text));
        (*ziele[i])->setObjectName(QLatin1String(kHaken[i].name));
        (*ziele[i])->setProperty("kuerzel", QLatin1String(kHaken[i].kuerzel));
    }
    auto *gruppe = new QGroupBox(QStringLiteral(" Neuberechnung "));
    auto *gl = new QVBoxLayout(gruppe);
    for (QCheckBox *c : {CB_GND, CB_NHK, CB_BWK, CB_FBJ})
        gl->addWidget(c);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(gruppe);
    zeile->addWidget(CB_Aktivieren, 0, Qt::AlignTop);
    Inhalt->addLayout(zeile);
    // OK must save before the dialog closes, so the direct link to accept() is replaced.
    disconnect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        Button_OKClick();
        accept();
    });
    FormShow();
}

// An option without a stored value is read as unticked.
void TForm_Neuberechnung::FormShow()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    for (QCheckBox *c : {CB_Aktivieren, CB_GND, CB_NHK, CB_BWK, CB_FBJ})
        c->setChecked(store.ReadBool(kGruppe, c->property("kuerzel").toString(), false));
}

void TForm_Neuberechnung::Button_OKClick()
{
    TDBEinstellungen store;
    store.setIBDatabase(&m_db);
    for (QCheckBox *c : {CB_Aktivieren, CB_GND, CB_NHK, CB_BWK, CB_FBJ})
        store.WriteBool(kGruppe, c->property("kuerzel").toString(), c->isChecked());
    // Without an active default transaction there is nothing to commit here.
    if (fb::Transaction *t = m_db.defaultTransaction(); t && t->isActive())
        t->commit();
}

} // namespace qz::dbwart
