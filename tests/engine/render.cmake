# Tests of the page model, the painters and the fill; included by tests/engine/CMakeLists.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QUILLON_POPPLER REQUIRED IMPORTED_TARGET poppler-qt6)

quillon_add_test(tst_page SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_page.cpp LIBS quillon_engine_page)
quillon_add_test(tst_pagebytes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagebytes.cpp LIBS quillon_engine_page)
quillon_add_test(tst_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_paint.cpp
    LIBS quillon_engine_page PkgConfig::QUILLON_POPPLER)
quillon_add_test(tst_cairopdf SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cairopdf.cpp
    LIBS quillon_engine_page PkgConfig::QUILLON_POPPLER)

if(TARGET quillon_engine AND TARGET quillon_data)
    quillon_add_test(tst_fill SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fill.cpp ${CMAKE_CURRENT_LIST_DIR}/tst_fill_fixture.h
        LIBS quillon_engine quillon_data PkgConfig::QUILLON_POPPLER)
    quillon_add_test(tst_printedvalues SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_printedvalues.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_fill_fixture.h LIBS quillon_engine quillon_data)
    quillon_add_test(tst_bandheights SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_bandheights.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_fill_fixture.h LIBS quillon_engine quillon_data)
    quillon_add_test(tst_filloutput SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filloutput.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_fill_fixture.h LIBS quillon_engine quillon_data)
    quillon_add_test(tst_fillfaults SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fillfaults.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_fill_fixture.h LIBS quillon_engine quillon_data)
    quillon_add_test(tst_pdfbookmarks SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdfbookmarks.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tst_fill_fixture.h LIBS quillon_engine quillon_data PkgConfig::QUILLON_POPPLER)
endif()

if(TARGET quillon-cli)
    quillon_add_test(tst_fillcli SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fillcli.cpp LIBS PkgConfig::QUILLON_POPPLER)
    target_compile_definitions(tst_fillcli PRIVATE QUILLON_CLI="$<TARGET_FILE:quillon-cli>")
    add_dependencies(tst_fillcli quillon-cli)
    quillon_add_test(tst_renderbytes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_renderbytes.cpp)
    target_compile_definitions(tst_renderbytes PRIVATE QUILLON_CLI="$<TARGET_FILE:quillon-cli>")
    add_dependencies(tst_renderbytes quillon-cli)
endif()
