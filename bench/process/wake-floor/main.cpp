// The least any program pays for waking once a second: it sleeps a second at a time and does
// nothing else. measure.sh runs it beside the clock to show what part of the clock's idle CPU
// time is the wake-up itself.
#include <ctime>

int main() {
    for (;;) {
        timespec second{1, 0};
        nanosleep(&second, nullptr);
    }
}
