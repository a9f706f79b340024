# Tests of the optimiser engine, its dialog logic, page files, disk caches and services step.
qx_add_test(NAME optimizer_rules_test SOURCES pagefile_entry_test.cpp engine_tables_test.cpp engine_log_test.cpp)
qx_add_test(NAME optimizer_steps_test SOURCES disk_cache_step_test.cpp services_step_test.cpp)
qx_add_test(NAME optimizer_engine_test SOURCES engine_init_test.cpp engine_apply_test.cpp dialog_commands_test.cpp)
