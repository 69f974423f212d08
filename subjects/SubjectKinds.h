#pragma once
// The subject objects' kinds join the type table; InstallKinds installs every kind of the
// program and checks that none is missing. Every program that reads board documents calls
// InstallKinds once at start-up, before anything makes an object.

void RegisterSubjectKinds();
// The board's kinds, then the subject objects', then CheckKinds; once, later calls do nothing.
void InstallKinds();
