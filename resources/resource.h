/* Numbers of every resource, control and command of the one resource script shared by QXMonitor
 * and QXOptimizer. Read by windres and by C++; plain #defines only.
 *
 * Control numbers repeat across dialogs with different meanings (1000 is the graph in the drive
 * window and the polling interval in the settings dialog), so every control name carries its
 * dialog: IDC_DRIVE_, IDC_JMF_, IDC_BAREFOOT_, IDC_WEAR_, IDC_NVME_, IDC_SETTINGS_, IDC_OPTIMIZER_,
 * IDC_ABOUT_.
 * OK and Cancel are the system's IDOK (1) and IDCANCEL (2). */
#pragma once

/* Controls the program never addresses */
#ifndef IDC_STATIC
#define IDC_STATIC                      (-1)
#endif

/* Dialog templates */
#define IDD_ABOUT                       103 /* about box */
#define IDD_DRIVE                       113 /* drive information window (modeless) */
#define IDD_SETTINGS                    115 /* settings */
#define IDD_JMF_PAGE                    123 /* detail page of JMF601/602 drives (child of 113) */
#define IDD_BAREFOOT_PAGE               125 /* detail page of Barefoot drives (child of 113) */
#define IDD_OPTIMIZER                   126 /* SSD optimiser */
#define IDD_WEAR_PAGE                   127 /* detail page of standard-wear SATA drives (child of 113) */
#define IDD_NVME_PAGE                   128 /* detail page of NVMe drives (child of 113) */

/* Menus and accelerators */
#define IDR_MAIN_MENU                   109 /* window class menu of the hidden main window */
#define IDR_NOTIFY_MENU                 111 /* popups "RightMenu" (notification menu), "LeftMenu" */
#define IDR_ACCELERATORS                109 /* Alt+? and Alt+/ to IDM_HELP_ABOUT */
#define IDR_DRIVE_ACCELERATORS          113 /* the drive window's: Ctrl+C to IDC_DRIVE_COPY */

/* Icons */
#define IDI_LARGE                       107 /* window and notification icon */
#define IDI_SMALL                       108 /* small window icon */
#define IDI_HEALTH_CAUTION              140 /* notification icon: the worst drive's verdict is Caution */
#define IDI_HEALTH_BAD                  141 /* ... Bad */
#define IDI_HEALTH_UNKNOWN              142 /* ... Unknown */

/* Commands: notification menu (menu 111) */
#define IDM_SETTINGS                    40000 /* "設定" */
#define IDM_OPTIMIZER                   40001 /* "SSD快適設定" (grayed in the resource) */
#define IDM_ABOUT                       40002 /* "バージョン情報" */
#define IDM_STARTUP                     40003 /* "スタートアップ" */
#define IDM_TEMP                        40004 /* "Temp" of the never shown "LeftMenu" */
#define IDM_EXIT                        40005 /* "終了" */

/* Commands: class menu (menu 109) and accelerators */
#define IDM_HELP_ABOUT                  104
#define IDM_FILE_EXIT                   105

/* Strings: names, version and about text */
#define IDS_CLASS_NAME                  109   /* "QXMONITOR" */
#define IDS_APP_TITLE                   40000 /* "QXMonitor" */
#define IDS_VERSION                     40001 /* "Version 0.4c" */
#define IDS_ABOUT_TEXT                  40002 /* one line for the about box and the report */

/* Strings: tooltips of the drive pages */
#define IDS_TIP_MAXIMUM_ERASE           40003
#define IDS_TIP_AVERAGE_ERASE           40004
#define IDS_TIP_GOOD_BLOCK              40005
#define IDS_TIP_SYSTEM_BLOCK            40006
#define IDS_TIP_POWER_CYCLE             40007
#define IDS_TIP_ECC_FAIL                40008
#define IDS_TIP_CHANNELS                40009
#define IDS_TIP_BANKS                   40010
#define IDS_TIP_FLASH_TYPE              40011
#define IDS_TIP_SERIAL                  40012
#define IDS_TIP_FIRMWARE_VERSION        40013
#define IDS_TIP_FIRMWARE_DATE           40014
#define IDS_TIP_ECC_BANK                40015
#define IDS_TIP_ECC_CHANNEL             40016
#define IDS_TIP_ECC_ADDRESS             40017
#define IDS_TIP_FLASH_ID                40018
#define IDS_TIP_FLASH_VENDOR            40019

/* Strings: tooltips of the optimiser */
#define IDS_TIP_TEMP_FOLDERS            40020
#define IDS_TIP_DISK_CACHES             40021
#define IDS_TIP_PAGE_FILES              40022
#define IDS_TIP_PREFETCH                40023
#define IDS_TIP_8DOT3_NAMES             40024
#define IDS_TIP_LAST_ACCESS             40025
#define IDS_TIP_AUTO_LAYOUT             40026
#define IDS_TIP_BOOT_OPTIMIZE           40027
#define IDS_TIP_LARGE_SYSTEM_CACHE      40028
#define IDS_TIP_PAGED_POOL              40029
#define IDS_TIP_SERVICES                40030

/* Strings: tooltips of the Barefoot page and the flash name */
#define IDS_TIP_POWER_ON_HOURS          40031
#define IDS_TIP_MINIMUM_ERASE           40032
#define IDS_TIP_READ_ERROR_RATE         40033
#define IDS_TIP_INITIAL_BAD_BLOCK       40034
#define IDS_TIP_PROGRAM_FAILURE         40035
#define IDS_TIP_ERASE_FAILURE           40036
#define IDS_TIP_READ_FAILURE            40037
#define IDS_TIP_ERROR_BITS              40038
#define IDS_TIP_CBE_SECTORS             40039
#define IDS_TIP_MAX_PE_SPEC             40040
#define IDS_TIP_BAD_BLOCK_FULL          40041
#define IDS_TIP_SECTORS_READ            40042
#define IDS_TIP_SECTORS_WRITTEN         40043
#define IDS_TIP_READ_COMMANDS           40044
#define IDS_TIP_WRITE_COMMANDS          40045
#define IDS_TIP_FLASH_NAME              40046

/* Strings: tooltips of the optimiser's services and the Superfetch tweak */
#define IDS_TIP_SUPERFETCH_SERVICE      40047
#define IDS_TIP_SUPERFETCH_TWEAK        40048
#define IDS_TIP_INDEXING_SERVICE        40049
#define IDS_TIP_WINDOWS_SEARCH          40050

/* Strings: tooltips of the standard-wear SATA and NVMe pages */
#define IDS_TIP_WEAR_ATTRIBUTE          40060
#define IDS_TIP_LIFE_USED               40061
#define IDS_TIP_REALLOCATED             40062
#define IDS_TIP_TEMPERATURE             40063
#define IDS_TIP_PENDING                 40064
#define IDS_TIP_OFFLINE_UNCORRECTABLE   40065
#define IDS_TIP_CRC_ERRORS              40066
#define IDS_TIP_HOST_WRITES             40067
#define IDS_TIP_HOST_READS              40068
#define IDS_TIP_CRITICAL_WARNING        40069
#define IDS_TIP_COMPOSITE_TEMPERATURE   40070
#define IDS_TIP_AVAILABLE_SPARE         40071
#define IDS_TIP_PERCENTAGE_USED         40072
#define IDS_TIP_DATA_READ               40073
#define IDS_TIP_DATA_WRITTEN            40074
#define IDS_TIP_UNSAFE_SHUTDOWNS        40075
#define IDS_TIP_MEDIA_ERRORS            40076
#define IDS_TIP_ERROR_LOG_ENTRIES       40077

/* Strings: the health verdicts' names */
#define IDS_HEALTH_GOOD                 40200
#define IDS_HEALTH_CAUTION              40201
#define IDS_HEALTH_BAD                  40202
#define IDS_HEALTH_UNKNOWN              40203
#define IDS_HEALTH_TEMPERATURE          40204 /* the label of the drive window's temperature */

/* Dialog 103: about box */
#define IDC_ABOUT_ICON                  1000
#define IDC_ABOUT_VERSION               1001 /* product name and version */
#define IDC_ABOUT_TEXT                  1002 /* same text as IDS_ABOUT_TEXT */

/* Dialog 113: drive information window */
#define IDC_DRIVE_LABEL                 40007 /* "Drive:" */
#define IDC_DRIVE_LIST                  40031 /* drive selector */
#define IDC_DRIVE_GRAPH_LABEL           1001  /* "&Graph", the graph's name and access key */
#define IDC_DRIVE_GRAPH                 1000  /* erase count graph (subclassed static) */
#define IDC_DRIVE_PAGE_AREA             1002  /* empty static marking where the pages go */
#define IDC_DRIVE_HEALTH                1003  /* the selected drive's verdict, reasons and temperature */
#define IDC_DRIVE_HIDE_SERIAL           40041
#define IDC_DRIVE_DISABLE_TOOLTIPS      40144
#define IDC_DRIVE_COPY                  40055
#define IDC_DRIVE_UPDATE                40017

/* Dialog 123: JMF601/602 page (labels and the values beside them) */
#define IDC_JMF_INFO_GROUP              1006
#define IDC_JMF_SERIAL_LABEL            40042
#define IDC_JMF_SERIAL                  40049
#define IDC_JMF_FIRMWARE_LABEL          40033
#define IDC_JMF_FIRMWARE                40051
#define IDC_JMF_CHANNELS_LABEL          1003
#define IDC_JMF_CHANNELS                1002
#define IDC_JMF_BANKS_LABEL             40093
#define IDC_JMF_BANKS                   40096
#define IDC_JMF_FIRMWARE_DATE_LABEL     40037
#define IDC_JMF_FIRMWARE_DATE           40052
#define IDC_JMF_FLASH_VENDOR_LABEL      40164
#define IDC_JMF_FLASH_VENDOR            1010
#define IDC_JMF_FLASH_TYPE_LABEL        40047
#define IDC_JMF_FLASH_TYPE              40050
#define IDC_JMF_FLASH_ID_LABEL          1005
#define IDC_JMF_FLASH_ID                40166
#define IDC_JMF_FLASH_NAME_LABEL        1011
#define IDC_JMF_FLASH_NAME              1012
#define IDC_JMF_ATTRIBUTES_GROUP        1001
#define IDC_JMF_POWER_CYCLE_LABEL       40009
#define IDC_JMF_POWER_CYCLE             40018
#define IDC_JMF_ECC_FAIL_LABEL          1008
#define IDC_JMF_ECC_FAIL                1007
#define IDC_JMF_AVERAGE_ERASE_LABEL     40098
#define IDC_JMF_AVERAGE_ERASE           40024
#define IDC_JMF_MAXIMUM_ERASE_LABEL     40012
#define IDC_JMF_MAXIMUM_ERASE           40025
#define IDC_JMF_GOOD_BLOCK_LABEL        40015
#define IDC_JMF_GOOD_BLOCK              40027
#define IDC_JMF_SYSTEM_BLOCK_LABEL      40014
#define IDC_JMF_SYSTEM_BLOCK            40028
#define IDC_JMF_LAST_ECC_GROUP          40148
#define IDC_JMF_ECC_CHANNEL_LABEL       40151
#define IDC_JMF_ECC_CHANNEL             40157
#define IDC_JMF_ECC_BANK_LABEL          40159
#define IDC_JMF_ECC_BANK                40161
#define IDC_JMF_ECC_ADDRESS_LABEL       40153
#define IDC_JMF_ECC_ADDRESS             40160

/* Dialog 125: Barefoot page (labels and the values beside them) */
#define IDC_BAREFOOT_INFO_GROUP         1006
#define IDC_BAREFOOT_ATTRIBUTES_GROUP   1001
#define IDC_BAREFOOT_SERIAL_LABEL       40042
#define IDC_BAREFOOT_SERIAL             40049
#define IDC_BAREFOOT_FIRMWARE_LABEL     40033
#define IDC_BAREFOOT_FIRMWARE           40051
#define IDC_BAREFOOT_POWER_CYCLE_LABEL  40009
#define IDC_BAREFOOT_POWER_CYCLE        40018
#define IDC_BAREFOOT_POWER_ON_HOURS_LABEL 40216
#define IDC_BAREFOOT_POWER_ON_HOURS     40215
#define IDC_BAREFOOT_AVERAGE_ERASE_LABEL 40098
#define IDC_BAREFOOT_AVERAGE_ERASE      40024
#define IDC_BAREFOOT_MAXIMUM_ERASE_LABEL 40012
#define IDC_BAREFOOT_MAXIMUM_ERASE      40025
#define IDC_BAREFOOT_MINIMUM_ERASE_LABEL 40186
#define IDC_BAREFOOT_MINIMUM_ERASE      40187
#define IDC_BAREFOOT_READ_ERROR_RATE_LABEL 40188
#define IDC_BAREFOOT_READ_ERROR_RATE    40189
#define IDC_BAREFOOT_INITIAL_BAD_BLOCK_LABEL 40190
#define IDC_BAREFOOT_INITIAL_BAD_BLOCK  40191
#define IDC_BAREFOOT_PROGRAM_FAILURE_LABEL 40192
#define IDC_BAREFOOT_PROGRAM_FAILURE    40193
#define IDC_BAREFOOT_ERASE_FAILURE_LABEL 40194
#define IDC_BAREFOOT_ERASE_FAILURE      40195
#define IDC_BAREFOOT_READ_FAILURE_LABEL 40196
#define IDC_BAREFOOT_READ_FAILURE       40198
#define IDC_BAREFOOT_ERROR_BITS_LABEL   40199
#define IDC_BAREFOOT_ERROR_BITS         40200
#define IDC_BAREFOOT_CBE_SECTORS_LABEL  40201
#define IDC_BAREFOOT_CBE_SECTORS        40202
#define IDC_BAREFOOT_MAX_PE_SPEC_LABEL  40203
#define IDC_BAREFOOT_MAX_PE_SPEC        40204
#define IDC_BAREFOOT_BAD_BLOCK_FULL_LABEL 40205
#define IDC_BAREFOOT_BAD_BLOCK_FULL     40206
#define IDC_BAREFOOT_SECTORS_READ_LABEL 40207
#define IDC_BAREFOOT_SECTORS_READ       40208
#define IDC_BAREFOOT_SECTORS_WRITTEN_LABEL 40209
#define IDC_BAREFOOT_SECTORS_WRITTEN    40210
#define IDC_BAREFOOT_READ_COMMANDS_LABEL 40211
#define IDC_BAREFOOT_READ_COMMANDS      40212
#define IDC_BAREFOOT_WRITE_COMMANDS_LABEL 40213
#define IDC_BAREFOOT_WRITE_COMMANDS     40214

/* Dialog 115: settings, general and life span estimation (each edit followed by its up-down) */
#define IDC_SETTINGS_GENERAL_GROUP      40059
#define IDC_SETTINGS_POLLING            1000  /* polling interval, seconds */
#define IDC_SETTINGS_POLLING_SPIN       40062 /* 5 to 99999 */
#define IDC_SETTINGS_LIFESPAN_GROUP     1001
#define IDC_SETTINGS_USED_VALUE_GROUP   1009
#define IDC_SETTINGS_USE_AVERAGE        1014  /* UseMax 0; starts a group */
#define IDC_SETTINGS_USE_MAXIMUM        1015  /* UseMax 1 */
#define IDC_SETTINGS_JMF_LIMIT_GROUP    1006
#define IDC_SETTINGS_SLC_LIMIT          40098
#define IDC_SETTINGS_SLC_SPIN           40107 /* 1 to 9999999 */
#define IDC_SETTINGS_MLC_LIMIT          1016
#define IDC_SETTINGS_MLC_SPIN           40106 /* 1 to 9999999 */
#define IDC_SETTINGS_ALL_DATA           40100 /* LimitType 0; starts a group */
#define IDC_SETTINGS_LAST_COUNT         40102 /* LimitType 1 */
#define IDC_SETTINGS_LIMIT_NUM          40104
#define IDC_SETTINGS_LIMIT_NUM_SPIN     40112 /* 3 to 999999 */
#define IDC_SETTINGS_LAST_DAYS          40103 /* LimitType 2 */
#define IDC_SETTINGS_LIMIT_DAY          40105
#define IDC_SETTINGS_LIMIT_DAY_SPIN     40113 /* 1 to 999999 */
#define IDC_SETTINGS_BAREFOOT_GROUP     1002
#define IDC_SETTINGS_IDX_MULTIPLY       1005  /* percent applied to the drive's own rated P/E count */
#define IDC_SETTINGS_IDX_MULTIPLY_SPIN  1010  /* 1 to 1000 */
#define IDC_SETTINGS_ALERT_GROUP        40060

/* Dialog 115: settings, the health verdict's limits (each edit followed by its up-down) and alerts */
#define IDC_SETTINGS_HEALTH_GROUP       40360
#define IDC_SETTINGS_LIFE_CAUTION       40361 /* LifeCaution, percent */
#define IDC_SETTINGS_LIFE_CAUTION_SPIN  40362 /* 1 to 1000 */
#define IDC_SETTINGS_LIFE_BAD           40363 /* LifeBad, percent */
#define IDC_SETTINGS_LIFE_BAD_SPIN      40364 /* 1 to 1000 */
#define IDC_SETTINGS_SATA_TEMPERATURE   40365 /* SataTemperature, degrees Celsius */
#define IDC_SETTINGS_SATA_TEMPERATURE_SPIN 40366 /* 1 to 150 */
#define IDC_SETTINGS_HEALTH_BALLOON     40367 /* HealthBalloon */
#define IDC_SETTINGS_HEALTH_DIALOG      40368 /* HealthDialog */
#define IDC_SETTINGS_HEALTH_EVENT_LOG   40369 /* HealthEventLog */

/* Dialog 115: alert rows, one radio group each: none (starts the group), balloon, dialog */
#define IDC_SETTINGS_ALERT_MAXIMUM_ERASE_NONE       40087
#define IDC_SETTINGS_ALERT_MAXIMUM_ERASE_BALLOON    40088
#define IDC_SETTINGS_ALERT_MAXIMUM_ERASE_DIALOG     40089
#define IDC_SETTINGS_ALERT_AVERAGE_ERASE_NONE       40090
#define IDC_SETTINGS_ALERT_AVERAGE_ERASE_BALLOON    40091
#define IDC_SETTINGS_ALERT_AVERAGE_ERASE_DIALOG     40092
#define IDC_SETTINGS_ALERT_ECC_FAIL_NONE            40078
#define IDC_SETTINGS_ALERT_ECC_FAIL_BALLOON         40079
#define IDC_SETTINGS_ALERT_ECC_FAIL_DIALOG          40080
#define IDC_SETTINGS_ALERT_SYSTEM_BLOCK_NONE        40081
#define IDC_SETTINGS_ALERT_SYSTEM_BLOCK_BALLOON     40082
#define IDC_SETTINGS_ALERT_SYSTEM_BLOCK_DIALOG      40083
#define IDC_SETTINGS_ALERT_GOOD_BLOCK_NONE          40084
#define IDC_SETTINGS_ALERT_GOOD_BLOCK_BALLOON       40085
#define IDC_SETTINGS_ALERT_GOOD_BLOCK_DIALOG        40086
#define IDC_SETTINGS_ALERT_MINIMUM_ERASE_NONE       1030
#define IDC_SETTINGS_ALERT_MINIMUM_ERASE_BALLOON    40223
#define IDC_SETTINGS_ALERT_MINIMUM_ERASE_DIALOG     40224
#define IDC_SETTINGS_ALERT_READ_ERROR_RATE_NONE     1003
#define IDC_SETTINGS_ALERT_READ_ERROR_RATE_BALLOON  40225
#define IDC_SETTINGS_ALERT_READ_ERROR_RATE_DIALOG   40226
#define IDC_SETTINGS_ALERT_PROGRAM_FAILURE_NONE     40216
#define IDC_SETTINGS_ALERT_PROGRAM_FAILURE_BALLOON  40227
#define IDC_SETTINGS_ALERT_PROGRAM_FAILURE_DIALOG   40240
#define IDC_SETTINGS_ALERT_ERASE_FAILURE_NONE       40218
#define IDC_SETTINGS_ALERT_ERASE_FAILURE_BALLOON    40230
#define IDC_SETTINGS_ALERT_ERASE_FAILURE_DIALOG     40231
#define IDC_SETTINGS_ALERT_READ_FAILURE_NONE        40219
#define IDC_SETTINGS_ALERT_READ_FAILURE_BALLOON     40232
#define IDC_SETTINGS_ALERT_READ_FAILURE_DIALOG      40233
#define IDC_SETTINGS_ALERT_ERROR_BITS_NONE          40220
#define IDC_SETTINGS_ALERT_ERROR_BITS_BALLOON       40234
#define IDC_SETTINGS_ALERT_ERROR_BITS_DIALOG        40235
#define IDC_SETTINGS_ALERT_CBE_SECTORS_NONE         40221
#define IDC_SETTINGS_ALERT_CBE_SECTORS_BALLOON      40236
#define IDC_SETTINGS_ALERT_CBE_SECTORS_DIALOG       40237
#define IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_NONE      40222
#define IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_BALLOON   40241
#define IDC_SETTINGS_ALERT_BAD_BLOCK_FULL_DIALOG    40239

/* Dialog 126: optimiser, TEMP folders (browse button and edit per value) */
#define IDC_OPTIMIZER_TEMP_GROUP        1011
#define IDC_OPTIMIZER_CHANGE_ALL        1006  /* "一括変更": one folder for all four */
#define IDC_OPTIMIZER_USER_TEMP_BROWSE  40137
#define IDC_OPTIMIZER_USER_TEMP         40245
#define IDC_OPTIMIZER_USER_TMP_BROWSE   40138
#define IDC_OPTIMIZER_USER_TMP          40247
#define IDC_OPTIMIZER_SYSTEM_TEMP_BROWSE 40139
#define IDC_OPTIMIZER_SYSTEM_TEMP       40249
#define IDC_OPTIMIZER_SYSTEM_TMP_BROWSE 40140
#define IDC_OPTIMIZER_SYSTEM_TMP        40251

/* Dialog 126: disk caches */
#define IDC_OPTIMIZER_DISK_GROUP        1007
#define IDC_OPTIMIZER_DISKS             1012
#define IDC_OPTIMIZER_WRITE_CACHE       1013
#define IDC_OPTIMIZER_READ_CACHE        1014

/* Dialog 126: page files */
#define IDC_OPTIMIZER_PAGEFILE_GROUP    1008
#define IDC_OPTIMIZER_AUTO_PAGEFILE     1003  /* automatic management (Vista/7) */
#define IDC_OPTIMIZER_DRIVES            1000
#define IDC_OPTIMIZER_PAGEFILE_NONE     40130
#define IDC_OPTIMIZER_PAGEFILE_SYSTEM   40129
#define IDC_OPTIMIZER_PAGEFILE_CUSTOM   40131
#define IDC_OPTIMIZER_INITIAL_SIZE      40132
#define IDC_OPTIMIZER_MAXIMUM_SIZE      40133
#define IDC_OPTIMIZER_CLEAR_PAGEFILES   40144 /* "全て無効化" */

/* Dialog 126: services (label and start mode combo box) */
#define IDC_OPTIMIZER_SERVICE_GROUP     1010
#define IDC_OPTIMIZER_INDEXING_LABEL    1009
#define IDC_OPTIMIZER_INDEXING          1005
#define IDC_OPTIMIZER_SUPERFETCH_LABEL  1019
#define IDC_OPTIMIZER_SUPERFETCH        40241
#define IDC_OPTIMIZER_SEARCH_LABEL      1017
#define IDC_OPTIMIZER_SEARCH            40252

/* Dialog 126: registry tweaks and buttons */
#define IDC_OPTIMIZER_PREFETCH          40119
#define IDC_OPTIMIZER_SUPERFETCH_TWEAK  40243
#define IDC_OPTIMIZER_8DOT3_NAMES       40120
#define IDC_OPTIMIZER_LAST_ACCESS       40124
#define IDC_OPTIMIZER_BOOT_OPTIMIZE     40166
#define IDC_OPTIMIZER_AUTO_LAYOUT       40125
#define IDC_OPTIMIZER_LARGE_SYSTEM_CACHE 40122
#define IDC_OPTIMIZER_PAGED_POOL        40126
#define IDC_OPTIMIZER_APPLY             1016  /* "適用" */

/* Dialog 126: what Windows already does (read-only) */
#define IDC_OPTIMIZER_CARE_GROUP        1040
#define IDC_OPTIMIZER_WINDOWS_CARE      1041

/* Dialog 127: standard-wear SATA page. The serial number, firmware, power cycles and power-on
 * hours have the Barefoot page's numbers; the snapshot sets the others. */
#define IDC_WEAR_INFO_GROUP             1006
#define IDC_WEAR_ATTRIBUTES_GROUP       1001
#define IDC_WEAR_SERIAL_LABEL           40042
#define IDC_WEAR_SERIAL                 40049
#define IDC_WEAR_FIRMWARE_LABEL         40033
#define IDC_WEAR_FIRMWARE               40051
#define IDC_WEAR_POWER_CYCLE_LABEL      40009
#define IDC_WEAR_POWER_CYCLE            40018
#define IDC_WEAR_POWER_ON_HOURS_LABEL   40216
#define IDC_WEAR_POWER_ON_HOURS         40215
#define IDC_WEAR_ATTRIBUTE_LABEL        40331
#define IDC_WEAR_ATTRIBUTE              40301
#define IDC_WEAR_LIFE_USED_LABEL        40332
#define IDC_WEAR_LIFE_USED              40302
#define IDC_WEAR_HOST_WRITES_LABEL      40333
#define IDC_WEAR_HOST_WRITES            40303
#define IDC_WEAR_HOST_READS_LABEL       40334
#define IDC_WEAR_HOST_READS             40304
#define IDC_WEAR_REALLOCATED_LABEL      40335
#define IDC_WEAR_REALLOCATED            40305
#define IDC_WEAR_TEMPERATURE_LABEL      40336
#define IDC_WEAR_TEMPERATURE            40306
#define IDC_WEAR_PENDING_LABEL          40337
#define IDC_WEAR_PENDING                40307
#define IDC_WEAR_OFFLINE_LABEL          40338
#define IDC_WEAR_OFFLINE                40308
#define IDC_WEAR_CRC_LABEL              40339
#define IDC_WEAR_CRC                    40309

/* Dialog 128: NVMe page, numbered as dialog 127 where the values are alike */
#define IDC_NVME_INFO_GROUP             1006
#define IDC_NVME_ATTRIBUTES_GROUP       1001
#define IDC_NVME_SERIAL_LABEL           40042
#define IDC_NVME_SERIAL                 40049
#define IDC_NVME_FIRMWARE_LABEL         40033
#define IDC_NVME_FIRMWARE               40051
#define IDC_NVME_POWER_CYCLE_LABEL      40009
#define IDC_NVME_POWER_CYCLE            40018
#define IDC_NVME_POWER_ON_HOURS_LABEL   40216
#define IDC_NVME_POWER_ON_HOURS         40215
#define IDC_NVME_WARNING_LABEL          40340
#define IDC_NVME_WARNING                40310
#define IDC_NVME_TEMPERATURE_LABEL      40341
#define IDC_NVME_TEMPERATURE            40311
#define IDC_NVME_SPARE_LABEL            40342
#define IDC_NVME_SPARE                  40312
#define IDC_NVME_PERCENTAGE_USED_LABEL  40343
#define IDC_NVME_PERCENTAGE_USED        40313
#define IDC_NVME_DATA_READ_LABEL        40344
#define IDC_NVME_DATA_READ              40314
#define IDC_NVME_DATA_WRITTEN_LABEL     40345
#define IDC_NVME_DATA_WRITTEN           40315
#define IDC_NVME_UNSAFE_LABEL           40346
#define IDC_NVME_UNSAFE                 40316
#define IDC_NVME_MEDIA_ERRORS_LABEL     40347
#define IDC_NVME_MEDIA_ERRORS           40317
#define IDC_NVME_ERROR_LOG_LABEL        40348
#define IDC_NVME_ERROR_LOG              40318
