#pragma once

namespace Utility
{
// The three ways in which one field list is spelled.
enum class Dialect
{
    // Stored profiles and the database: declared names, every member written, "SubType" ahead of the fields.
    Model,
    // Requests and answers: lower camel case, and members marked OmitDefault are left out at their default.
    Wire,
    // YAML files: declared names, the class under "type", and an unknown member is an error. A record may also be
    // a list of its fields in order, and a record of one field may be that field's value.
    Content
};
}
