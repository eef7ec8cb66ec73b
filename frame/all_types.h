// Every exported type's header.
#pragma once
