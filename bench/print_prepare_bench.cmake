if(TARGET quor_docview)
  quor_benchmark(print_prepare_bench LIBS quor_docview quor_app
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/print_prepare_bench.cpp)
endif()
