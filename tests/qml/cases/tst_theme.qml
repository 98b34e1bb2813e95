import QtQuick
import QtTest
import Lumarest

// The theme in use follows AppTheme.isDark, easing over 200 ms.
TestCase {
    name: "Theme"

    function cleanup() {
        AppTheme.isDark = true
        tryVerify(() => Qt.colorEqual(AppTheme.current.background, AppTheme.dark.background))
    }

    function test_switching_eases_to_the_other_theme() {
        compare(AppTheme.current.dark, true)
        AppTheme.isDark = false
        // Still on its way right after the switch...
        verify(!Qt.colorEqual(AppTheme.current.background, AppTheme.light.background))
        // ...and there within the change duration.
        tryVerify(() => Qt.colorEqual(AppTheme.current.background, AppTheme.light.background),
                  AppTheme.changeDuration + 300)
        verify(Qt.colorEqual(AppTheme.current.surfaceContainer, AppTheme.light.surfaceContainer))
        compare(AppTheme.current.dark, false)
    }
}
