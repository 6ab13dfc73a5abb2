#pragma once
// What the benchmark drivers share: the program on the real system services with the
// profile of the program folder's dump, its location list from the shipped database, one
// window up as a user would see it, and a timed call.
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include "app/Program.h"
#include "engine/environment.h"
#include "engine/location_database.h"
#include "runtime/unicode.h"

namespace bench {

// The program takes its profile from its own environment and the root of its "H " locations
// from the system: the driver puts the values of the program folder's orvane.dat there, as a
// parent process would (USERPROFILE), and gives HOMEDRIVE's folder as the system drive.
inline void take_environment_from(const std::string& dump, rt::System& system)
{
    for (const std::string& line : pellmaris::read_dump_lines(dump)) {
        if (line.rfind("USERPROFILE=", 0) == 0)
            SetEnvironmentVariableW(L"USERPROFILE", rt::utf16(line.substr(12)).c_str());
        if (line.rfind("HOMEDRIVE=", 0) == 0)
            system.system_drive = line.substr(10);
    }
}

inline std::unique_ptr<pellmaris::Program> load_program(const std::string& program_folder)
{
    auto system = std::make_unique<rt::System>();
    system->program_folder = program_folder;
    take_environment_from(system->path("orvane.dat"), *system);
    auto app = std::make_unique<pellmaris::Program>(std::move(system));
    for (const std::string& line : pellmaris::decode_location_database(app->sys.path("PMlist.lst")))
        app->Form5.List1.AddItem(line);
    return app;
}

inline void show_window(pellmaris::Program& app, rt::Form& window)
{
    window.Show();
    for (int i = 0; i < 50; ++i) {   // let it come up and paint
        app.sys.DoEvents();
        Sleep(10);
    }
}

inline double seconds_of(const std::function<void()>& call)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    call();
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

} // namespace bench
