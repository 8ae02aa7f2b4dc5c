#pragma once

class TObject_Quorix;

// What an Autogas edit comes to once the racer lets go of its bar.
enum class AutogasEdit
{
    Keep,                 // the new value stays
    KeepWithoutAutoBrake, // the new value stays and AutoBrake goes to 0%
    PutBack,              // the value from before the edit comes back
};

// Autogas works only with AutoBrake at 0%. With both above 0% after an Autogas edit (the
// data hold the new value) the user is asked whether to keep it and set AutoBrake to 0%;
// No, or a box closed without an answer, puts the value from before the edit back.
AutogasEdit ResolveAutogasEdit(const TObject_Quorix &data);
