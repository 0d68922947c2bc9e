#include "app/usb_device_change.h"

#include "core/message.h"
#include "link/link_manager.h"
#include "link/usb_device_path.h"
#include "link/usb_hotplug.h"
#include "link/usb_messages.h"

void OnUsbDeviceChange(LinkManager& links, UsbDeviceEvent event, const QString& path) {
    if (event == UsbDeviceEvent::Other || !UsbVidMatches(path)) {
        return;
    }
    {
        LinkManager::Hold held = links.hold();
        // A handle still open (a second printer plugged in) is closed before the new open,
        // so it neither leaks nor keeps the device busy.
        held.usb().close();
        if (event == UsbDeviceEvent::Arrival) {
            const bool opened = held.usb().open(links.settings());
            links.setStatus(
                Text(opened ? usb_messages::kArrivalOpened : usb_messages::kArrivalOpenFailed,
                     links.chinese()));
        } else {
            links.setStatus(Text(usb_messages::kRemoved, links.chinese()));
        }
    }
    links.showStatus();
}

void ConnectUsbDeviceChange(UsbHotplug& hotplug, LinkManager& links) {
    QObject::connect(&hotplug, &UsbHotplug::deviceArrived, &hotplug, [&links](const QString& path) {
        OnUsbDeviceChange(links, UsbDeviceEvent::Arrival, path);
    });
    QObject::connect(&hotplug, &UsbHotplug::deviceRemoved, &hotplug, [&links](const QString& path) {
        OnUsbDeviceChange(links, UsbDeviceEvent::RemovalComplete, path);
    });
}
