#pragma once

#include "core/qzexception.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace qz::data {
class ClientDataSet;
class Query;
class SqlConnection;
class UpdateSQL;
} // namespace qz::data

// Read or write before Oeffnen.
class ENotInitialized : public qz::Exception
{
public:
    using Exception::Exception;
};

// Office-wide defaults of input windows: one text per table name and field
// name in DEFAULTVALUES. Every user opens the module, reads and writes, and
// closes it, which saves the changes in one transaction. Integers are
// decimal texts, Booleans "Wahr" and "Falsch".
class TDM_DefaultValues : public QObject
{
    Q_OBJECT
public:
    // The light connection of the central data module.
    explicit TDM_DefaultValues(qz::data::SqlConnection *connection, QObject *owner = nullptr);
    ~TDM_DefaultValues() override;

    void Oeffnen();
    // Saves pending changes and closes. A refused transfer keeps none of
    // the changes; the module is closed all the same and the refusal
    // reaches the caller.
    void Schliessen();
    bool Ist_Geoeffnet() const { return FInitialisiert; }

    QString Lese_Vorgabewert(const QString &Tabelle, const QString &Feld, const QString &Vorgabe) const;
    int Lese_Vorgabewert_Integer(const QString &Tabelle, const QString &Feld, int Vorgabe) const;
    quint8 Lese_Vorgabewert_Byte(const QString &Tabelle, const QString &Feld, quint8 Vorgabe) const;
    bool Lese_Vorgabewert_Boolean(const QString &Tabelle, const QString &Feld, bool Vorgabe) const;
    // A stored text as the readers above take it.
    static quint8 Als_Byte(const QString &Wert);
    static bool Als_Boolean(const QString &Wert);
    static QString Text_Boolean(bool Wert);
    void Schreibe_Vorgabewert(const QString &Tabelle, const QString &Feld, const QString &Wert);
    void Schreibe_Vorgabewert_Integer(const QString &Tabelle, const QString &Feld, int Wert);
    void Schreibe_Vorgabewert_Boolean(const QString &Tabelle, const QString &Feld, bool Wert);

    // Pending changes (for tests and diagnostics).
    int Anzahl_Aenderungen() const;

    qz::data::ClientDataSet *cdsDefaultValues() const { return m_cds.get(); }

private:
    void Check_Initialisiert() const;
    bool Suche(const QString &Tabelle, const QString &Feld) const;
    void cdsDefaultValuesNewRecord();

    QPointer<qz::data::SqlConnection> m_connection;
    std::unique_ptr<qz::data::Query> sqlds_INI_N_GUTACHTERAUSSCHUSSKENNUNG;
    std::unique_ptr<qz::data::ClientDataSet> m_cds;
    std::unique_ptr<qz::data::UpdateSQL> m_update;
    bool FInitialisiert = false;
};
