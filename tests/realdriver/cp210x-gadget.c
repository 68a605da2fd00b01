/*
 * A CP2102 USB-to-serial bridge presented through FunctionFS, so that Linux's own cp210x
 * driver binds to it and makes a /dev/ttyUSB node. It answers the bridge's vendor requests
 * as the maker's interface description (AN571) lays them out, logs each request with its
 * values, and carries the serial data between the bulk endpoints and a serial line (the
 * virtio port that leads to the device simulator on the host).
 *
 *   cp210x-gadget --ffs DIR --serial PATH [--log FILE] [--modem PATH] [--udc-file FILE] [--unplug-after N]
 *
 * DIR is the mounted FunctionFS instance. After the descriptors are written it prints
 * "ready" on stdout; the caller then binds the gadget to its controller. With --unplug-after
 * it writes an empty line to --udc-file (unbinding the gadget: the plug pulled) once N bytes
 * have come from the host; the caller may bind it again later, the program goes on serving.
 * --serial none has nothing behind the bridge: what the host sends is dropped and nothing
 * comes back. With --modem (a second virtio port, to veldo-sim's --modem-socket) every
 * SET_MHS tells the simulator the new DTR and RTS ("DTR=1 RTS=1"), and the request is
 * completed only once its answer is back (logged with the request): the host's open or
 * close that set the lines cannot go on, nor send a byte, before the device has taken them.
 */
#define _GNU_SOURCE
#include <endian.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/usb/ch9.h>
#include <linux/usb/functionfs.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

/* Request codes (bRequest) of the bridge. */
enum {
    IFC_ENABLE = 0x00,
    SET_BAUDDIV = 0x01,
    GET_BAUDDIV = 0x02,
    SET_LINE_CTL = 0x03,
    GET_LINE_CTL = 0x04,
    SET_BREAK = 0x05,
    IMM_CHAR = 0x06,
    SET_MHS = 0x07,
    GET_MDMSTS = 0x08,
    SET_XON = 0x09,
    SET_XOFF = 0x0A,
    SET_EVENTMASK = 0x0B,
    GET_EVENTMASK = 0x0C,
    SET_CHAR = 0x0D,
    GET_CHARS = 0x0E,
    GET_PROPS = 0x0F,
    GET_COMM_STATUS = 0x10,
    RESET = 0x11,
    PURGE = 0x12,
    SET_FLOW = 0x13,
    GET_FLOW = 0x14,
    EMBED_EVENTS = 0x15,
    GET_EVENTSTATE = 0x16,
    SET_CHARS = 0x19,
    GET_BAUDRATE = 0x1D,
    SET_BAUDRATE = 0x1E,
    VENDOR_SPECIFIC = 0xFF,
};
/* wValue of VENDOR_SPECIFIC: read the part number (one byte). */
#define GET_PARTNUM 0x370B
#define PARTNUM_CP2102 0x02
/* The baud rate generator's clock: SET_BAUDDIV's divisor is this over the rate. */
#define BAUD_CLOCK 3686400u
/* GET_MDMSTS bits; SET_MHS uses the low two with their write masks in bits 8 and 9. */
#define MS_DTR 0x01
#define MS_RTS 0x02
#define MS_CTS 0x10
#define MS_DSR 0x20
#define MS_RI 0x40
#define MS_DCD 0x80

#define PACKET 64 /* a full-speed bulk packet */

struct bridge {
    pthread_mutex_t lock;
    int enabled; /* IFC_ENABLE: the UART runs (the port is open) */
    uint16_t line_ctl;
    uint32_t baud;
    uint8_t modem; /* DTR and RTS as set; CTS, DSR and DCD held by the far side */
    uint16_t event_mask;
    uint8_t chars[6]; /* EOF, error, break, event, XON, XOFF */
    uint8_t flow[16]; /* ulControlHandshake, ulFlowReplace, ulXonLimit, ulXoffLimit */
    uint8_t embed;    /* escape character of embedded events, 0 = off */
    uint64_t bytes_out, bytes_in;
    uint64_t session_out, session_in; /* since the port was last opened */
    unsigned settings;                /* counts changes of the rate, framing or flow control */
    unsigned settings_logged;         /* the count when data last went out under them */
};

static struct bridge g = {
    .lock = PTHREAD_MUTEX_INITIALIZER, .line_ctl = 0x0800, .baud = 9600, .modem = MS_CTS | MS_DSR | MS_DCD};
static FILE* g_log;
static struct timespec g_start;
static int g_ep0 = -1, g_ep_in = -1, g_ep_out = -1, g_serial = -1, g_modem = -1;
static const char* g_udc_file;
static uint64_t g_unplug_after;
static int g_unplugged;
static pthread_t g_in_thread;

/* One line of the request log, with the seconds since the bridge started. */
static void log_line(const char* fmt, ...)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    double t = (now.tv_sec - g_start.tv_sec) + (now.tv_nsec - g_start.tv_nsec) / 1e9;
    flockfile(g_log);
    fprintf(g_log, "%8.3f ", t);
    va_list ap;
    va_start(ap, fmt);
    vfprintf(g_log, fmt, ap);
    va_end(ap);
    fputc('\n', g_log);
    fflush(g_log);
    funlockfile(g_log);
}

static void die(const char* what)
{
    fprintf(stderr, "cp210x-gadget: %s: %s\n", what, strerror(errno));
    exit(1);
}

static int write_all(int fd, const void* data, size_t len)
{
    const uint8_t* p = data;
    while (len) {
        ssize_t n = write(fd, p, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        p += n;
        len -= (size_t)n;
    }
    return 0;
}

/* ---- descriptors (little-endian fields, as the host's own order) ---- */
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the descriptors below are written in the host's byte order, which must be little-endian"
#endif

struct endpoints {
    struct usb_interface_descriptor intf;
    struct usb_endpoint_descriptor_no_audio in, out;
} __attribute__((packed));

static const struct {
    struct usb_functionfs_descs_head_v2 head;
    __le32 fs_count;
    struct endpoints fs;
} __attribute__((packed)) descriptors = {
    .head = {.magic = FUNCTIONFS_DESCRIPTORS_MAGIC_V2,
             .length = sizeof(descriptors),
             /* Device-recipient requests too: the driver reads the part number that way. */
             .flags = FUNCTIONFS_HAS_FS_DESC | FUNCTIONFS_ALL_CTRL_RECIP},
    .fs_count = 3,
    .fs = {.intf = {.bLength = sizeof(struct usb_interface_descriptor),
                    .bDescriptorType = USB_DT_INTERFACE,
                    .bNumEndpoints = 2,
                    .bInterfaceClass = USB_CLASS_VENDOR_SPEC,
                    .iInterface = 1},
           .in = {.bLength = USB_DT_ENDPOINT_SIZE,
                  .bDescriptorType = USB_DT_ENDPOINT,
                  .bEndpointAddress = 1 | USB_DIR_IN,
                  .bmAttributes = USB_ENDPOINT_XFER_BULK,
                  .wMaxPacketSize = PACKET},
           .out = {.bLength = USB_DT_ENDPOINT_SIZE,
                   .bDescriptorType = USB_DT_ENDPOINT,
                   .bEndpointAddress = 2 | USB_DIR_OUT,
                   .bmAttributes = USB_ENDPOINT_XFER_BULK,
                   .wMaxPacketSize = PACKET}},
};

#define INTERFACE_NAME "CP2102 USB to UART Bridge Controller"
static const struct {
    struct usb_functionfs_strings_head head;
    struct {
        __le16 code;
        char name[sizeof(INTERFACE_NAME)];
    } __attribute__((packed)) lang0;
} __attribute__((packed)) strings = {
    .head = {.magic = FUNCTIONFS_STRINGS_MAGIC, .length = sizeof(strings), .str_count = 1, .lang_count = 1},
    .lang0 = {0x0409, INTERFACE_NAME},
};

/* ---- control requests ---- */

static const char* parity_name(unsigned p)
{
    static const char* names[] = {"none", "odd", "even", "mark", "space"};
    return p < 5 ? names[p] : "invalid";
}

static const char* stop_name(unsigned s)
{
    static const char* names[] = {"1", "1.5", "2"};
    return s < 3 ? names[s] : "invalid";
}

static void describe_line_ctl(char* out, size_t size, uint16_t v)
{
    snprintf(out, size, "data=%u parity=%s stop=%s", (v >> 8) & 0xFF, parity_name((v >> 4) & 0xF), stop_name(v & 0xF));
}

static void describe_flow(char* out, size_t size, const uint8_t* f)
{
    uint32_t handshake = le32toh(*(const uint32_t*)f), replace = le32toh(*(const uint32_t*)(f + 4));
    static const char* modes[] = {"inactive", "active", "flow", "invalid"};
    snprintf(out, size,
             "handshake=0x%08x replace=0x%08x dtr=%s rts=%s cts-handshake=%s xon/xoff=%s%s xon-limit=%u xoff-limit=%u",
             handshake, replace, modes[handshake & 3], modes[(replace >> 6) & 3], (handshake & 0x08) ? "on" : "off",
             (replace & 0x01) ? "tx" : "", (replace & 0x02) ? "rx" : ((replace & 0x01) ? "" : "off"),
             le32toh(*(const uint32_t*)(f + 8)), le32toh(*(const uint32_t*)(f + 12)));
}

/* Tells the simulator the modem lines and logs its answer (what they did to the device). */
static void tell_modem_lines(int dtr, int rts)
{
    char line[32], answer[128];
    int len = snprintf(line, sizeof(line), "DTR=%d RTS=%d\n", dtr, rts);
    if (write_all(g_modem, line, (size_t)len) < 0) {
        log_line("    (the modem lines could not be passed on: %s)", strerror(errno));
        return;
    }
    size_t got = 0;
    while (got + 1 < sizeof(answer)) {
        struct pollfd p = {.fd = g_modem, .events = POLLIN};
        if (poll(&p, 1, 3000) <= 0) break;
        ssize_t n = read(g_modem, answer + got, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || answer[got] == '\n') break;
        got++;
    }
    answer[got] = '\0';
    log_line("    the device behind the bridge: %s", got ? answer : "(no answer)");
}

/* Interrupts a write on the IN endpoint that waits for a host that no longer reads. */
static void on_abort(int sig)
{
    (void)sig;
}

/* An IN request: `data` (at most wLength bytes) goes to the host. */
static void reply(const struct usb_ctrlrequest* r, const void* data, size_t len)
{
    size_t want = le16toh(r->wLength);
    if (len > want) len = want;
    if (write(g_ep0, data, len) < 0) log_line("    (reply lost: %s)", strerror(errno));
}

/* An OUT request's status stage, after its data (if any) was read. */
static void ack(void)
{
    if (read(g_ep0, NULL, 0) < 0) log_line("    (status lost: %s)", strerror(errno));
}

static void stall(const struct usb_ctrlrequest* r)
{
    if (r->bRequestType & USB_DIR_IN)
        (void)!read(g_ep0, NULL, 0);
    else
        (void)!write(g_ep0, NULL, 0);
}

static void handle_setup(const struct usb_ctrlrequest* r)
{
    const uint16_t value = le16toh(r->wValue), length = le16toh(r->wLength);
    const int in = (r->bRequestType & USB_DIR_IN) != 0;
    uint8_t data[256] = {0};
    char text[256];
    int modem_changed = 0;

    if ((r->bRequestType & USB_TYPE_MASK) != USB_TYPE_VENDOR || length > sizeof(data)) {
        log_line("request type=0x%02x req=0x%02x value=0x%04x index=0x%04x length=%u: stalled", r->bRequestType,
                 r->bRequest, value, le16toh(r->wIndex), length);
        stall(r);
        return;
    }
    if (!in && length) {
        ssize_t n = read(g_ep0, data, length);
        if (n != length) {
            log_line("request 0x%02x: data stage lost (%zd)", r->bRequest, n);
            return;
        }
    }

    pthread_mutex_lock(&g.lock);
    switch (r->bRequest) {
    case IFC_ENABLE:
        g.enabled = value & 1;
        if (!g.enabled) g.embed = 0;
        g.settings_logged = g.settings - 1; /* the session's first data is logged with its settings */
        if (g.enabled) {
            g.session_out = g.session_in = 0;
            log_line("IFC_ENABLE enable");
        } else {
            log_line("IFC_ENABLE disable (this session: %llu bytes from the host, %llu to the host)",
                     (unsigned long long)g.session_out, (unsigned long long)g.session_in);
        }
        if (!g.enabled && g_serial >= 0) pthread_kill(g_in_thread, SIGUSR1);
        break;
    case SET_BAUDDIV:
        if (value) g.baud = BAUD_CLOCK / value;
        g.settings++;
        log_line("SET_BAUDDIV divisor=%u (%u baud)", value, value ? BAUD_CLOCK / value : 0);
        break;
    case GET_BAUDDIV: {
        uint16_t div = htole16((uint16_t)(BAUD_CLOCK / (g.baud ? g.baud : 1)));
        memcpy(data, &div, 2);
        log_line("GET_BAUDDIV -> %u", le16toh(div));
        break;
    }
    case SET_LINE_CTL:
        g.line_ctl = value;
        describe_line_ctl(text, sizeof(text), value);
        g.settings++;
        log_line("SET_LINE_CTL 0x%04x %s", value, text);
        break;
    case GET_LINE_CTL: {
        uint16_t v = htole16(g.line_ctl);
        memcpy(data, &v, 2);
        describe_line_ctl(text, sizeof(text), g.line_ctl);
        log_line("GET_LINE_CTL -> 0x%04x %s", g.line_ctl, text);
        break;
    }
    case SET_BREAK: log_line("SET_BREAK %s", value ? "on" : "off"); break;
    case IMM_CHAR: log_line("IMM_CHAR 0x%02x", value & 0xFF); break;
    case SET_MHS: {
        if (value & 0x0100) g.modem = (uint8_t)((g.modem & ~MS_DTR) | (value & MS_DTR));
        if (value & 0x0200) g.modem = (uint8_t)((g.modem & ~MS_RTS) | (value & MS_RTS));
        log_line(
            "SET_MHS 0x%04x%s%s -> DTR=%d RTS=%d", value, (value & 0x0100) ? (value & 1 ? " DTR on" : " DTR off") : "",
            (value & 0x0200) ? (value & 2 ? " RTS on" : " RTS off") : "", !!(g.modem & MS_DTR), !!(g.modem & MS_RTS));
        modem_changed = g_modem >= 0;
        break;
    }
    case GET_MDMSTS:
        data[0] = g.modem;
        log_line("GET_MDMSTS -> 0x%02x", g.modem);
        break;
    case SET_XON: log_line("SET_XON"); break;
    case SET_XOFF: log_line("SET_XOFF"); break;
    case SET_EVENTMASK:
        g.event_mask = value;
        log_line("SET_EVENTMASK 0x%04x", value);
        break;
    case GET_EVENTMASK: {
        uint16_t v = htole16(g.event_mask);
        memcpy(data, &v, 2);
        log_line("GET_EVENTMASK -> 0x%04x", g.event_mask);
        break;
    }
    case SET_CHAR:
        if ((value & 0xFF) < 6) g.chars[value & 0xFF] = (uint8_t)(value >> 8);
        log_line("SET_CHAR index=%u char=0x%02x", value & 0xFF, value >> 8);
        break;
    case GET_CHARS:
        memcpy(data, g.chars, sizeof(g.chars));
        log_line("GET_CHARS -> %02x %02x %02x %02x %02x %02x", g.chars[0], g.chars[1], g.chars[2], g.chars[3],
                 g.chars[4], g.chars[5]);
        break;
    case SET_CHARS:
        memcpy(g.chars, data, length < 6 ? length : 6);
        log_line("SET_CHARS eof=0x%02x error=0x%02x break=0x%02x event=0x%02x xon=0x%02x xoff=0x%02x", g.chars[0],
                 g.chars[1], g.chars[2], g.chars[3], g.chars[4], g.chars[5]);
        break;
    case GET_PROPS: {
        /* wLength, bcdVersion, ulServiceMask, then queue sizes and the highest rate. */
        uint16_t v16 = htole16(0x0040);
        memcpy(data + 0, &v16, 2);
        v16 = htole16(0x0100);
        memcpy(data + 2, &v16, 2);
        uint32_t v32 = htole32(1);
        memcpy(data + 4, &v32, 4);
        v32 = htole32(640);
        memcpy(data + 12, &v32, 4);
        v32 = htole32(576);
        memcpy(data + 16, &v32, 4);
        v32 = htole32(921600);
        memcpy(data + 20, &v32, 4);
        log_line("GET_PROPS length=%u", length);
        break;
    }
    case GET_COMM_STATUS:
        /* No errors, nothing held, both queues empty: every byte moves on at once. */
        log_line("GET_COMM_STATUS -> errors=0 hold=0 in-queue=0 out-queue=0");
        break;
    case RESET: log_line("RESET"); break;
    case PURGE:
        log_line("PURGE 0x%04x%s%s", value, (value & 0x5) ? " transmit" : "", (value & 0xA) ? " receive" : "");
        break;
    case SET_FLOW:
        memcpy(g.flow, data, length < 16 ? length : 16);
        describe_flow(text, sizeof(text), g.flow);
        g.settings++;
        log_line("SET_FLOW %s", text);
        break;
    case GET_FLOW:
        memcpy(data, g.flow, sizeof(g.flow));
        describe_flow(text, sizeof(text), g.flow);
        log_line("GET_FLOW -> %s", text);
        break;
    case EMBED_EVENTS:
        g.embed = (uint8_t)value;
        log_line("EMBED_EVENTS escape=0x%02x", value & 0xFF);
        break;
    case GET_EVENTSTATE: log_line("GET_EVENTSTATE -> 0x0000"); break;
    case SET_BAUDRATE: {
        uint32_t v;
        memcpy(&v, data, 4);
        g.baud = le32toh(v);
        g.settings++;
        log_line("SET_BAUDRATE %u", g.baud);
        break;
    }
    case GET_BAUDRATE: {
        uint32_t v = htole32(g.baud);
        memcpy(data, &v, 4);
        log_line("GET_BAUDRATE -> %u", g.baud);
        break;
    }
    case VENDOR_SPECIFIC:
        if (in && value == GET_PARTNUM) {
            data[0] = PARTNUM_CP2102;
            log_line("VENDOR_SPECIFIC GET_PARTNUM length=%u -> 0x%02x (CP2102)", length, PARTNUM_CP2102);
        } else {
            log_line("VENDOR_SPECIFIC value=0x%04x %s length=%u%s", value, in ? "read" : "write", length,
                     in ? " -> zeros" : "");
        }
        break;
    default:
        pthread_mutex_unlock(&g.lock);
        log_line("request type=0x%02x req=0x%02x value=0x%04x length=%u: unknown, stalled", r->bRequestType,
                 r->bRequest, value, length);
        stall(r);
        return;
    }
    const uint8_t modem = g.modem;
    pthread_mutex_unlock(&g.lock);
    if (modem_changed) tell_modem_lines(!!(modem & MS_DTR), !!(modem & MS_RTS));
    if (in)
        reply(r, data, length);
    else if (!length)
        ack(); /* with a data stage, reading the data completed the request */
}

/* ---- serial data ---- */

static void unplug(void)
{
    log_line("unplugging after %llu bytes from the host", (unsigned long long)g.bytes_out);
    int fd = open(g_udc_file, O_WRONLY);
    if (fd < 0 || write(fd, "\n", 1) != 1) log_line("cannot unbind through %s: %s", g_udc_file, strerror(errno));
    if (fd >= 0) close(fd);
}

/* Host to device: bulk OUT, read a packet at a time, to the serial line. */
static void* carry_out(void* arg)
{
    (void)arg;
    uint8_t buf[PACKET];
    for (;;) {
        ssize_t n = read(g_ep_out, buf, sizeof(buf));
        if (n < 0) {
            if (errno != EINTR) usleep(10000); /* not configured, or unplugged: wait for the host */
            continue;
        }
        pthread_mutex_lock(&g.lock);
        if (n > 0 && g.settings != g.settings_logged) {
            /* The settings the host's bytes actually went out under. */
            char line[64], flow[200];
            describe_line_ctl(line, sizeof(line), g.line_ctl);
            describe_flow(flow, sizeof(flow), g.flow);
            log_line("DATA from the host at %u baud %s %s", g.baud, line, flow);
            g.settings_logged = g.settings;
        }
        g.bytes_out += (uint64_t)n;
        g.session_out += (uint64_t)n;
        const int pull = g_unplug_after && !g_unplugged && g.bytes_out >= g_unplug_after;
        if (pull) g_unplugged = 1;
        pthread_mutex_unlock(&g.lock);
        if (pull) {
            unplug();
            continue; /* what was in flight is lost with the plug */
        }
        if (g_serial >= 0 && n > 0 && write_all(g_serial, buf, (size_t)n) < 0)
            log_line("serial line write failed: %s", strerror(errno));
    }
    return NULL;
}

/* Device to host: the serial line to bulk IN, dropped while the UART is disabled. */
static void* carry_in(void* arg)
{
    (void)arg;
    uint8_t buf[PACKET], out[2 * PACKET];
    for (;;) {
        ssize_t n = read(g_serial, buf, sizeof(buf));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log_line("serial line closed");
            return NULL;
        }
        pthread_mutex_lock(&g.lock);
        const int enabled = g.enabled;
        const uint8_t esc = g.embed;
        pthread_mutex_unlock(&g.lock);
        if (!enabled) continue;
        size_t len = 0;
        for (ssize_t i = 0; i < n; i++) {
            out[len++] = buf[i];
            if (esc && buf[i] == esc) out[len++] = 0; /* the escape character as data: followed by 0x00 */
        }
        for (size_t off = 0; off < len;) {
            size_t chunk = len - off > PACKET ? PACKET : len - off;
            ssize_t w = write(g_ep_in, out + off, chunk);
            if (w < 0) {
                if (errno == EINTR) break; /* the port was closed meanwhile: the rest is not delivered */
                usleep(10000);
                pthread_mutex_lock(&g.lock);
                const int still = g.enabled;
                pthread_mutex_unlock(&g.lock);
                if (!still) break;
                continue;
            }
            off += (size_t)w;
        }
        pthread_mutex_lock(&g.lock);
        g.bytes_in += (uint64_t)n;
        g.session_in += (uint64_t)n;
        pthread_mutex_unlock(&g.lock);
    }
}

static const char* event_name(int type)
{
    switch (type) {
    case FUNCTIONFS_BIND: return "BIND";
    case FUNCTIONFS_UNBIND: return "UNBIND";
    case FUNCTIONFS_ENABLE: return "ENABLE";
    case FUNCTIONFS_DISABLE: return "DISABLE";
    case FUNCTIONFS_SUSPEND: return "SUSPEND";
    case FUNCTIONFS_RESUME: return "RESUME";
    default: return "?";
    }
}

static int open_serial(const char* path)
{
    int fd = open(path, O_RDWR | O_NOCTTY);
    if (fd < 0) die(path);
    struct termios t;
    if (tcgetattr(fd, &t) == 0) { /* a terminal (pty or virtio console): raw bytes */
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
    return fd;
}

int main(int argc, char** argv)
{
    const char *ffs = NULL, *serial = NULL, *log_path = NULL;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--ffs"))
            ffs = argv[i + 1];
        else if (!strcmp(argv[i], "--serial"))
            serial = argv[i + 1];
        else if (!strcmp(argv[i], "--log"))
            log_path = argv[i + 1];
        else if (!strcmp(argv[i], "--modem")) {
            if ((g_modem = open(argv[i + 1], O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0) die(argv[i + 1]);
        } else if (!strcmp(argv[i], "--udc-file"))
            g_udc_file = argv[i + 1];
        else if (!strcmp(argv[i], "--unplug-after"))
            g_unplug_after = strtoull(argv[i + 1], NULL, 10);
        else {
            fprintf(stderr, "cp210x-gadget: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!ffs || !serial || (g_unplug_after && !g_udc_file)) {
        fprintf(stderr, "usage: cp210x-gadget --ffs DIR --serial PATH|none [--log FILE] [--modem PATH] "
                        "[--udc-file FILE --unplug-after N]\n");
        return 2;
    }
    clock_gettime(CLOCK_MONOTONIC, &g_start);
    g_log = log_path ? fopen(log_path, "a") : stderr;
    if (!g_log) die(log_path);

    struct sigaction sa = {.sa_handler = on_abort}; /* no SA_RESTART: the write is abandoned */
    sigaction(SIGUSR1, &sa, NULL);

    char path[512];
    snprintf(path, sizeof(path), "%s/ep0", ffs);
    g_ep0 = open(path, O_RDWR);
    if (g_ep0 < 0) die(path);
    if (write(g_ep0, &descriptors, sizeof(descriptors)) != sizeof(descriptors)) die("writing the descriptors");
    if (write(g_ep0, &strings, sizeof(strings)) != sizeof(strings)) die("writing the strings");
    snprintf(path, sizeof(path), "%s/ep1", ffs);
    if ((g_ep_in = open(path, O_RDWR)) < 0) die(path);
    snprintf(path, sizeof(path), "%s/ep2", ffs);
    if ((g_ep_out = open(path, O_RDWR)) < 0) die(path);
    if (strcmp(serial, "none") != 0) g_serial = open_serial(serial);

    pthread_t out_thread;
    pthread_create(&out_thread, NULL, carry_out, NULL);
    if (g_serial >= 0) pthread_create(&g_in_thread, NULL, carry_in, NULL);
    printf("ready\n");
    fflush(stdout);

    for (;;) {
        struct usb_functionfs_event ev;
        ssize_t n = read(g_ep0, &ev, sizeof(ev));
        if (n < 0 && errno == EINTR) continue;
        if (n != sizeof(ev)) {
            if (n < 0) log_line("ep0: %s", strerror(errno));
            usleep(10000);
            continue;
        }
        if (ev.type == FUNCTIONFS_SETUP) {
            handle_setup(&ev.u.setup);
            continue;
        }
        pthread_mutex_lock(&g.lock);
        if (ev.type == FUNCTIONFS_DISABLE || ev.type == FUNCTIONFS_UNBIND) g.enabled = 0;
        log_line("%s (bytes from the host %llu, to the host %llu)", event_name(ev.type),
                 (unsigned long long)g.bytes_out, (unsigned long long)g.bytes_in);
        pthread_mutex_unlock(&g.lock);
    }
}
