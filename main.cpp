/*
 * Starts the program after making library loading look only in the system folder.
 */
#include <windows.h>
#include "app/Program.h"
#include "runtime/system_libraries.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    rt::load_libraries_from_system_folder_only();
    return pellmaris::run_program();
}
