#pragma once
// Resource identifiers shared by the resource script and the program.
#define IDI_SCHEDULER 1
#define IDB_BANNER_INACTIVE 10
#define IDB_BANNER_ACTIVE 11
