# Tests of the optimiser engine, its dialog logic, page files, disk caches and services step.
qx_add_test(NAME optimizer_rules_test SOURCES pagefile_entry_test.cpp engine_tables_test.cpp engine_log_test.cpp
                                         temp_folder_check_test.cpp windows_care_test.cpp settings_drift_test.cpp)
qx_add_test(NAME optimizer_steps_test SOURCES disk_cache_step_test.cpp services_step_test.cpp)
qx_add_test(NAME optimizer_engine_test SOURCES engine_init_test.cpp engine_apply_test.cpp dialog_commands_test.cpp)
# The engine on the prefix's real registry and service manager under Windows XP and 7.
qx_add_test(NAME optimizer_wine_test WIN32_ONLY
            SOURCES engine_wine_test.cpp service_test_backend.cpp service_test_backend_win.cpp
            RESOURCE_LOCK winver wine_services optimizer_settings)
# Dialog 126 itself: the real dialog under Wine, driven by messages.
qx_add_test(NAME optimizer_dialog_wine_test WIN32_ONLY RESOURCES SOURCES dialog_wine_test.cpp
            RESOURCE_LOCK optimizer_settings)
