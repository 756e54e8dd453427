qz_test(test_statistics_parser SOURCES test_mathparser.cpp DEPENDS qz_statistics)
qz_test(test_statistics_numerik SOURCES test_matrixroutinen.cpp test_gmm_ausgleichung.cpp test_verteilungen.cpp
        test_gruppierungsliste.cpp DEPENDS qz_statistics)
qz_test(test_statistics_matrix SOURCES test_wertematrix.cpp test_klassen.cpp test_datenzusammenstellung_sql.cpp DEPENDS qz_statistics)
qz_test(test_statistics_datenzusammenstellung SOURCES test_datenzusammenstellung_db.cpp DEPENDS qz_statistics)
