// Libraries of the host's kind that the import check must refuse as the host
// (imports.check_refuses_a_binding_outside_the_platform): linked with
// tests/imports/loose_export.map, its platform entry lies in the platform's
// node and its other entry outside every node; linked with
// tests/imports/standin_only.map, its one node is not the platform's.
int KX_PlatformEntry() { return 2; }
int KX_UnversionedEntry() { return 1; }
