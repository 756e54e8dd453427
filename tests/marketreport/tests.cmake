qz_test(test_marketreport SOURCES test_ergebnistabelle.cpp test_baujahrsgruppen.cpp DEPENDS qz_marketreport)
qz_test(test_marketreport_db SOURCES test_marktberichtspeicher.cpp test_eintragnodedata.cpp marktberichtdatenbank.h
        DEPENDS qz_marketreport)
