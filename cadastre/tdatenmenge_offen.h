#pragma once

#include "platform/data/dataset.h"

// Opens a dataset for the time of a piece of work when it is closed, and
// closes it again afterwards (also after an error); an open one stays open.
class TDatenmenge_Offen
{
public:
    explicit TDatenmenge_Offen(qz::data::DataSet &Datenmenge)
        : m_datenmenge(Datenmenge)
        , m_geoeffnet(!Datenmenge.isActive())
    {
        if (m_geoeffnet)
            Datenmenge.open();
    }
    ~TDatenmenge_Offen()
    {
        if (m_geoeffnet && m_datenmenge.isActive())
            m_datenmenge.close();
    }
    TDatenmenge_Offen(const TDatenmenge_Offen &) = delete;
    TDatenmenge_Offen &operator=(const TDatenmenge_Offen &) = delete;

private:
    qz::data::DataSet &m_datenmenge;
    bool m_geoeffnet;
};
