// The embedded description and pictures of the product being built (compiled once per product).
#include "products/productform.h"
#include "setupctrls/registration.h"
#include "ui/core/resources.h"
#include "ui/stream/reader.h"
#include "ui/stream/standard_classes.h"

void RegisterTemplateResources();  // generated from the description and its pictures

void RegisterTemplate() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTemplateResources();
    RegisterStandardClasses(Classes());
    setupctrls::RegisterSetupControls(Classes());
}

std::string_view TemplateDescription() {
    auto data = FindResource("template.desc");
    return data ? std::string_view(reinterpret_cast<const char*>(data->data()), data->size()) : std::string_view();
}
