/* SPDX-License-Identifier: BSD-3-Clause */
/* A minimal FMI 2.0 co-simulation host: runs unpacked FMUs by the commands on its command line,
 * in their order, and prints what each call returned, the values asked for and every message that
 * each FMU logs, under the name of the FMU whose logger received it.
 *   fmi_host COMMAND...
 *     load ID DIR    dlopen DIR/binaries/linux64/<modelIdentifier>.so (RTLD_NOW | RTLD_LOCAL)
 *     init ID        instantiate, set up the default experiment, enter and exit initialization
 *     run ID         step to the stop time with the default step size
 *     until ID TIME  step to TIME (from the start, or from where the last run ended)
 *     get ID NAME    the value of a variable, by its value reference in modelDescription.xml
 *     free ID        terminate (when initialized) and free the instance
 *     close ID       dlclose
 * An FMU that returns an error is reported and the host goes on. Exit status 0 when every
 * command could be carried out, 2 for a wrong command line or an FMU that cannot be loaded. */
#define _XOPEN_SOURCE 700 /* realpath */
#include <dlfcn.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fmi2Functions.h"

#define MAX_FMUS 8

typedef struct {
    char id[32];              /* the name given on the command line, also the instance name */
    char directory[1024];     /* the unpacked FMU */
    char *description;        /* modelDescription.xml, whole */
    void *library;            /* from dlopen, null once closed */
    fmi2Component component;  /* null when not instantiated */
    int initialized;          /* initialization ended with fmi2OK or fmi2Warning */
    long stepsDone;           /* steps taken since initialization */
    double start, stop, step; /* the default experiment */
    fmi2CallbackFunctions callbacks;
    fmi2InstantiateTYPE *instantiate;
    fmi2SetupExperimentTYPE *setupExperiment;
    fmi2EnterInitializationModeTYPE *enterInitialization;
    fmi2ExitInitializationModeTYPE *exitInitialization;
    fmi2DoStepTYPE *doStep;
    fmi2GetRealTYPE *getReal;
    fmi2GetIntegerTYPE *getInteger;
    fmi2GetBooleanTYPE *getBoolean;
    fmi2GetStringTYPE *getString;
    fmi2TerminateTYPE *terminate;
    fmi2FreeInstanceTYPE *freeInstance;
} Fmu;

static Fmu fmus[MAX_FMUS];
static int fmuCount;

static void fail(const char *what, const char *detail)
{
    fprintf(stderr, "fmi_host: %s %s\n", what, detail);
    exit(2);
}

static const char *statusName(fmi2Status status)
{
    switch (status) {
    case fmi2OK: return "ok";
    case fmi2Warning: return "warning";
    case fmi2Discard: return "discard";
    case fmi2Error: return "error";
    case fmi2Fatal: return "fatal";
    case fmi2Pending: return "pending";
    }
    return "unknown";
}

/* Every message goes to standard output, one line, under the FMU whose environment came with it;
 * a message whose instance name is another FMU's is marked, since that FMU's runtime sent it. */
static void logMessage(fmi2ComponentEnvironment environment, fmi2String instanceName,
                       fmi2Status status, fmi2String category, fmi2String message, ...)
{
    const Fmu *fmu = environment;
    char text[4096];
    va_list arguments;
    va_start(arguments, message);
    vsnprintf(text, sizeof text, message, arguments);
    va_end(arguments);
    for (char *c = text; *c; ++c)
        if (*c == '\n') *c = ' ';
    printf("%s log %s %s%s: %s\n", fmu->id, statusName(status), category,
           instanceName && strcmp(instanceName, fmu->id) != 0 ? " (from another instance)" : "",
           text);
    fflush(stdout);
}

static char *readFile(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (!file) fail("cannot open", path);
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    rewind(file);
    char *text = malloc((size_t)size + 1);
    if (!text || fread(text, 1, (size_t)size, file) != (size_t)size) fail("cannot read", path);
    text[size] = '\0';
    fclose(file);
    return text;
}

/* Walks the attributes of the element that starts at `element` ("<Name a="1" ...>") one by one,
 * so that a name or a '>' inside another attribute's value is never taken for markup. Returns
 * where the attribute named starts (its value copied into `value`), or null; without a name, the
 * end of the start tag. */
static const char *walkAttributes(const char *element, const char *name, char *value, size_t size)
{
    const char *at = element + strcspn(element, " \t\r\n>");
    for (;;) {
        at += strspn(at, " \t\r\n");
        if (*at == '>' || *at == '/' || *at == '\0') return name ? NULL : at;
        size_t length = strcspn(at, "= \t\r\n>");
        const char *quote = strpbrk(at + length, "\"'");
        if (!quote) return NULL;
        const char *end = strchr(quote + 1, *quote);
        if (!end) return NULL;
        if (name && length == strlen(name) && strncmp(at, name, length) == 0) {
            size_t valueLength = (size_t)(end - quote - 1);
            if (valueLength >= size) return NULL;
            memcpy(value, quote + 1, valueLength);
            value[valueLength] = '\0';
            return at;
        }
        at = end + 1;
    }
}

static int attribute(const char *element, const char *name, char *value, size_t size)
{
    return walkAttributes(element, name, value, size) != NULL;
}

static double experimentValue(const Fmu *fmu, const char *name, double fallback)
{
    const char *experiment = strstr(fmu->description, "<DefaultExperiment");
    char value[64];
    return experiment && attribute(experiment, name, value, sizeof value) ? atof(value) : fallback;
}

static void *function(Fmu *fmu, const char *name)
{
    void *address = dlsym(fmu->library, name);
    if (!address) fail("the FMU lacks", name);
    return address;
}

/* dlsym's object pointer into a function pointer field, as POSIX allows. */
#define BIND(field, name)                                                                          \
    do {                                                                                           \
        void *address = function(fmu, name);                                                       \
        memcpy(&fmu->field, &address, sizeof address);                                             \
    } while (0)

static void load(Fmu *fmu, const char *directory)
{
    char path[2048], identifier[256];
    /* The resource location is a file URI, which needs the absolute path. */
    if (!realpath(directory, fmu->directory)) fail("no folder", directory);
    snprintf(path, sizeof path, "%s/modelDescription.xml", fmu->directory);
    fmu->description = readFile(path);
    const char *coSimulation = strstr(fmu->description, "<CoSimulation");
    if (!coSimulation || !attribute(coSimulation, "modelIdentifier", identifier, sizeof identifier))
        fail("no co-simulation model identifier in", path);
    snprintf(path, sizeof path, "%s/binaries/linux64/%s.so", fmu->directory, identifier);
    fmu->library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!fmu->library) fail("cannot load", dlerror());
    BIND(instantiate, "fmi2Instantiate");
    BIND(setupExperiment, "fmi2SetupExperiment");
    BIND(enterInitialization, "fmi2EnterInitializationMode");
    BIND(exitInitialization, "fmi2ExitInitializationMode");
    BIND(doStep, "fmi2DoStep");
    BIND(getReal, "fmi2GetReal");
    BIND(getInteger, "fmi2GetInteger");
    BIND(getBoolean, "fmi2GetBoolean");
    BIND(getString, "fmi2GetString");
    BIND(terminate, "fmi2Terminate");
    BIND(freeInstance, "fmi2FreeInstance");
    fmu->start = experimentValue(fmu, "startTime", 0);
    fmu->stop = experimentValue(fmu, "stopTime", 1);
    fmu->step = experimentValue(fmu, "stepSize", (fmu->stop - fmu->start) / 500);
    printf("%s load: %s\n", fmu->id, identifier);
}

/* Instantiation to the end of initialization; the first call that fails ends it. */
static void initialize(Fmu *fmu)
{
    char guid[256], resources[2048];
    const char *model = strstr(fmu->description, "<fmiModelDescription");
    if (!model || !attribute(model, "guid", guid, sizeof guid)) fail("no guid for", fmu->id);
    snprintf(resources, sizeof resources, "file://%s/resources", fmu->directory);
    fmu->callbacks.logger = logMessage;
    fmu->callbacks.allocateMemory = calloc;
    fmu->callbacks.freeMemory = free;
    fmu->callbacks.componentEnvironment = fmu;
    fmu->component = fmu->instantiate(fmu->id, fmi2CoSimulation, guid, resources, &fmu->callbacks,
                                      fmi2False, fmi2True);
    if (!fmu->component) {
        printf("%s init: instantiation failed\n", fmu->id);
        return;
    }
    fmi2Status status =
        fmu->setupExperiment(fmu->component, fmi2False, 0, fmu->start, fmi2True, fmu->stop);
    if (status <= fmi2Warning) status = fmu->enterInitialization(fmu->component);
    if (status <= fmi2Warning) status = fmu->exitInitialization(fmu->component);
    fmu->initialized = status <= fmi2Warning;
    fmu->stepsDone = 0;
    printf("%s init: %s\n", fmu->id, statusName(status));
}

/* Steps of the default size from where the FMU is to `time`; the times are counted in steps from
 * the start, so that they do not drift. */
static void runTo(Fmu *fmu, double time)
{
    long steps = (long)((time - fmu->start) / fmu->step + 0.5);
    fmi2Status status = fmi2OK;
    for (; fmu->stepsDone < steps && status <= fmi2Warning; ++fmu->stepsDone)
        status = fmu->doStep(fmu->component, fmu->start + (double)fmu->stepsDone * fmu->step,
                             fmu->step, fmi2True);
    printf("%s run to %.17g: %s\n", fmu->id, time, statusName(status));
}

/* The <ScalarVariable> element of the variable named, or null. */
static const char *findVariable(const Fmu *fmu, const char *name)
{
    char value[512];
    for (const char *element = strstr(fmu->description, "<ScalarVariable"); element;
         element = strstr(element + 1, "<ScalarVariable"))
        if (attribute(element, "name", value, sizeof value) && strcmp(value, name) == 0)
            return element;
    return NULL;
}

/* Asks for the value first and prints after, since the FMU may log while it answers. */
static void printValue(const Fmu *fmu, const char *name)
{
    char reference[32], text[1024];
    const char *element = findVariable(fmu, name);
    if (!element || !attribute(element, "valueReference", reference, sizeof reference))
        fail("no variable", name);
    const fmi2ValueReference vr = (fmi2ValueReference)strtoul(reference, NULL, 10);
    const char *tagEnd = walkAttributes(element, NULL, NULL, 0);
    const char *type = tagEnd ? strchr(tagEnd, '<') : NULL;
    if (!type) fail("no type for", name);
    ++type;
    fmi2Status status;
    if (strncmp(type, "Real", 4) == 0) {
        fmi2Real value = 0;
        status = fmu->getReal(fmu->component, &vr, 1, &value);
        snprintf(text, sizeof text, "%.17g", value);
    } else if (strncmp(type, "Boolean", 7) == 0) {
        fmi2Boolean value = 0;
        status = fmu->getBoolean(fmu->component, &vr, 1, &value);
        snprintf(text, sizeof text, "%s", value ? "true" : "false");
    } else if (strncmp(type, "String", 6) == 0) {
        fmi2String value = NULL;
        status = fmu->getString(fmu->component, &vr, 1, &value);
        snprintf(text, sizeof text, "\"%s\"", value ? value : "");
    } else {
        fmi2Integer value = 0;
        status = fmu->getInteger(fmu->component, &vr, 1, &value);
        snprintf(text, sizeof text, "%d", value);
    }
    printf("%s get %s = %s (%s)\n", fmu->id, name, text, statusName(status));
}

static void release(Fmu *fmu)
{
    if (fmu->initialized)
        printf("%s terminate: %s\n", fmu->id, statusName(fmu->terminate(fmu->component)));
    if (fmu->component) fmu->freeInstance(fmu->component);
    fmu->component = NULL;
    fmu->initialized = 0;
    printf("%s free\n", fmu->id);
}

static Fmu *find(const char *id, int create)
{
    for (int i = 0; i < fmuCount; ++i)
        if (strcmp(fmus[i].id, id) == 0) return &fmus[i];
    if (!create || fmuCount == MAX_FMUS || strlen(id) >= sizeof fmus[0].id) fail("no FMU", id);
    snprintf(fmus[fmuCount].id, sizeof fmus[0].id, "%s", id);
    return &fmus[fmuCount++];
}

/* A command and its FMU, and for these also a folder, a time or a name. */
static int wordsOf(const char *command)
{
    const int withArgument = strcmp(command, "load") == 0 || strcmp(command, "until") == 0 ||
                             strcmp(command, "get") == 0;
    return withArgument ? 3 : 2;
}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc;) {
        const char *command = argv[i];
        int words = wordsOf(command);
        if (i + words > argc) fail("too few words for", command);
        Fmu *fmu = find(argv[i + 1], strcmp(command, "load") == 0);
        int loaded = fmu->library != NULL;
        if (strcmp(command, "load") == 0 && !loaded)
            load(fmu, argv[i + 2]);
        else if (!loaded)
            fail("not loaded:", fmu->id);
        else if (strcmp(command, "init") == 0)
            initialize(fmu);
        else if (strcmp(command, "run") == 0 && fmu->initialized)
            runTo(fmu, fmu->stop);
        else if (strcmp(command, "until") == 0 && fmu->initialized)
            runTo(fmu, atof(argv[i + 2]));
        else if (strcmp(command, "get") == 0 && fmu->initialized)
            printValue(fmu, argv[i + 2]);
        else if (strcmp(command, "free") == 0)
            release(fmu);
        else if (strcmp(command, "close") == 0 && !fmu->component) {
            dlclose(fmu->library);
            fmu->library = NULL;
            printf("%s close\n", fmu->id);
        } else
            fail("cannot do now:", command);
        fflush(stdout);
        i += words;
    }
    return 0;
}
