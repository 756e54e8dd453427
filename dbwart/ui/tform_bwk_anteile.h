#pragma once

// "Vorgabewerte Bewertungsansätze einzelnen BWK-Anteile": per model of the
// management costs, the default approach of each share and how the costs
// are applied and computed (settings groups "BWK_MODELl" and
// "BWK_ANTEILE", item indexes).

#include <QDialog>

#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

class TForm_BWK_Anteile : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_BWK_Anteile(fb::Database &db, QWidget *owner = nullptr);

    void FormShow();
    void ComboBox_BewirtschaftungskostenChange();
    // Loads the stored values of model n into the lists and shows the
    // lists the model uses.
    void Zeige_Modell(int n);
    // Stores the model and the keys of that model only.
    void Button_OKClick();

    // The list of a key name ("VERWALTUNG", "ANSATZ", ...).
    QComboBox *Liste(const QString &schluessel) const;

    QComboBox *ComboBox_Bewirtschaftungskosten;
    QGroupBox *GroupBox_Anteile, *GroupBox_Ansatz;
    QPushButton *Button_OK, *Button_Cancel;

private:
    fb::Database &m_db;
    std::vector<QComboBox *> m_listen; // in the order of the key table
    std::vector<QWidget *> m_zeilen;
};

} // namespace qz::dbwart
